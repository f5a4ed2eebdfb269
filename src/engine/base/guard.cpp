#include "engine/base/guard.h"

#include "engine/base/log.h"
#include "engine/base/ref.h"

namespace quenzo {

void ReportFault(const std::exception& error, const Object* context, std::string_view what) {
  const std::string kind = TypeName(typeid(error));
  if (!context) {
    Log::Error("{} in {}: {}", kind, what, error.what());
    return;
  }
  Log::Error("{} in {} of {} at '{}': {}", kind, what, TypeName(typeid(*context)), context->Path(), error.what());
}

}  // namespace quenzo
