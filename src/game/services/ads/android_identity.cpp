#include "game/services/ads/android_identity.h"

#include "engine/base/unbuilt.h"

namespace quenzo {

AndroidIdentity* AndroidIdentity::get_Instance() {
  Unbuilt();
  return {};
}

std::string AndroidIdentity::GetAdvertisingId() {
  Unbuilt();
  return {};
}

}  // namespace quenzo
