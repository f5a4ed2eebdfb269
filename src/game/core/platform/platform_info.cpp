/*
 * Maps the engine codes 18, 19 and 20 to 19, so callers need compare only one.
 */
#include "game/core/platform/platform_info.h"

#include <cstdlib>

#include "engine/device/application.h"

namespace quenzo {

int PlatformInfo::get_Platform() {
  const int platform = static_cast<int>(Application::platform());
  return std::abs(platform - kWindowsStore) <= 1 ? kWindowsStore : platform;
}

}  // namespace quenzo
