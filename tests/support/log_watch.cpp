/*
 * Turns error lines of the log into test failures unless a living watcher claims them by its
 * fragment. The log handler and the watchers' constructors and destructors share one list, guarded
 * by the mutex.
 */
#include "support/log_watch.h"

#include <gtest/gtest.h>

#include <mutex>
#include <set>
#include <vector>

#include "engine/base/log.h"

namespace quenzo {
namespace {

std::mutex mutex;
std::vector<ToleratedErrors*> expectations;

}  // namespace

void FailTestsOnErrorLines() {
  Log::AddHandler([reported = std::set<std::string>()](LogLevel level, std::string_view line) mutable {
    if (level != LogLevel::Error) return;
    const std::scoped_lock lock(mutex);
    for (ToleratedErrors* expectation : expectations) {
      if (line.find(expectation->fragment) == std::string_view::npos) continue;
      // The watcher constructed first takes the line: where two fragments both fit, the later
      // watcher's count stays as it was.
      ++expectation->seen;
      return;
    }
    // A fault in an update repeats every frame.
    if (reported.emplace(line).second) ADD_FAILURE() << "Unexpected error line: " << line;
  });
}

ToleratedErrors::ToleratedErrors(std::string expected) : fragment(std::move(expected)) {
  const std::scoped_lock lock(mutex);
  expectations.push_back(this);
}

ToleratedErrors::~ToleratedErrors() {
  const std::scoped_lock lock(mutex);
  std::erase(expectations, this);
}

ExpectedErrors::~ExpectedErrors() {
  if (seen == 0) ADD_FAILURE() << "No error line held: " << fragment;
}

}  // namespace quenzo
