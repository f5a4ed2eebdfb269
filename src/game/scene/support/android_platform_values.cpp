#include "game/scene/support/android_platform_values.h"

#include "engine/device/application.h"

namespace quenzo {

const AndroidPlatformValues& AndroidPlatformValues::Instance() {
  static const AndroidPlatformValues values;
  return values;
}

bool AndroidPlatformValues::IsAvailable() {
  return !Application::isEditor();
}

}  // namespace quenzo
