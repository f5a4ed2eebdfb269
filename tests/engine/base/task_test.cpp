/*
 * Checks how a completion source settles its task and how results, errors and continuations reach
 * the reader. Completion on the main thread runs continuations at once, while completion on
 * another thread leaves them queued until MainThread::RunPosted.
 */
#include "engine/base/task.h"

#include <gtest/gtest.h>

#include <thread>

#include "engine/base/main_thread.h"

namespace quenzo {
namespace {

TEST(Task, TheFirstCompletionWins) {
  const TaskCompletionSource<int> source;
  std::vector<int> seen;
  const auto note = [&](Task<int> done) { seen.push_back(done.Result()); };
  source.task().ContinueWith(note);
  EXPECT_THROW(source.task().Result(), InvalidOperation);

  source.SetResult(4);
  EXPECT_FALSE(source.TrySetCanceled());
  EXPECT_THROW(source.SetResult(5), InvalidOperation);
  // Added after completion, this continuation still runs, which gives the second 4.
  source.task().ContinueWith(note);
  EXPECT_EQ(seen, (std::vector{4, 4}));
}

TEST(Task, ErrorsAndCancellationReachTheReader) {
  const TaskCompletionSource<> failed;
  const TaskCompletionSource<> cancelled;
  const auto first = WhenAny<void>({cancelled.task(), failed.task()});
  failed.SetException(IoError("no ad"));
  cancelled.SetCanceled();
  // WhenAny yields the finished task itself, so reading its result does not rethrow the failure.
  EXPECT_EQ(first.Result().ErrorMessage(), "no ad");
  EXPECT_THROW(failed.task().Result(), IoError);
  EXPECT_THROW(cancelled.task().Result(), OperationCanceled);
}

TEST(Task, AContinuationWaitsForTheMainThread) {
  const TaskCompletionSource<> source;
  std::thread::id ranOn;
  source.task().WhenDone([&] { ranOn = std::this_thread::get_id(); });
  // Joining first proves that the empty id below means a deferred continuation, not a slow thread.
  std::thread([&] { source.SetResult(); }).join();
  EXPECT_EQ(ranOn, std::thread::id());
  MainThread::RunPosted();
  EXPECT_EQ(ranOn, std::this_thread::get_id());
}

}  // namespace
}  // namespace quenzo
