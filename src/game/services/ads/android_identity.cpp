#include "game/services/ads/android_identity.h"

#include "engine/device/system_info.h"

namespace quenzo {

AndroidIdentity* AndroidIdentity::get_Instance() {
  static AndroidIdentity instance;
  return &instance;
}

std::string AndroidIdentity::GetAdvertisingId() {
  // The device's stand-in makes one for each profile; it says nothing about the machine.
  return Device::advertisingIdentifier();
}

}  // namespace quenzo
