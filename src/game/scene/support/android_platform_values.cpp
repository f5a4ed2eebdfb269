#include "game/scene/support/android_platform_values.h"

#include <exception>

#include "engine/base/log.h"
#include "engine/device/application.h"
#include "engine/device/system_info.h"
#include "game/core/platform/platform_info.h"

namespace quenzo {

const AndroidPlatformValues& AndroidPlatformValues::Instance() {
  static const AndroidPlatformValues values;
  return values;
}

bool AndroidPlatformValues::IsAvailable() {
  return !Application::isEditor();
}

std::string AndroidPlatformValues::Identifier() const {
  if (PlatformInfo::get_Platform() != PlatformInfo::kAndroid) return "";
  try {
    // The device's stand-in makes one for each profile; it says nothing about the machine.
    return Device::advertisingIdentifier();
  } catch (const std::exception& error) {
    Log::Warning("The device gave no advertising id: {}", error.what());
    return "";
  }
}

}  // namespace quenzo
