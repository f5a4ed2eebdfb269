/*
 * Turns an exception caught at the edge of a callback into one error line, and remembers whether a
 * ContentError was among them.
 */
#include "engine/base/guard.h"

#include <atomic>

#include "engine/base/content_node.h"
#include "engine/base/log.h"
#include "engine/base/ref.h"

namespace quenzo {
namespace {

std::atomic<bool> contentFault = false;

}  // namespace

void ReportFault(const std::exception& error, const Object* context, std::string_view what) {
  // The cast matches classes derived from ContentError as well. Nothing here resets the flag.
  if (dynamic_cast<const ContentError*>(&error)) contentFault = true;
  const std::string kind = TypeName(typeid(error));
  if (!context) {
    Log::Error("{} in {}: {}", kind, what, error.what());
    return;
  }
  Log::Error("{} in {} of {} at '{}': {}", kind, what, TypeName(typeid(*context)), context->Path(), error.what());
}

bool ContentFaultReported() {
  return contentFault;
}

}  // namespace quenzo
