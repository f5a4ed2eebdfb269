#pragma once

#include <string>

namespace quenzo {

// The device's advertising id on Android.
class AndroidIdentity {
 public:
  static AndroidIdentity* get_Instance();
  std::string GetAdvertisingId();
};

}  // namespace quenzo
