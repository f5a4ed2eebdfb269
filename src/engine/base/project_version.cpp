// The build system passes the project's version to this file alone, so that a new version rebuilds nothing else.
#include "engine/base/version.h"

namespace quenzo {

std::string_view ProjectVersion() {
  return QUENZO_VERSION;
}

}  // namespace quenzo
