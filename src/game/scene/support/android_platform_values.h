#pragma once

#include <string>

#include "engine/base/text.h"
#include "engine/scene/scene.h"

namespace quenzo {

// The values that only an Android device could supply. Everywhere else they are these fallbacks.
class AndroidPlatformValues {
 public:
  static const AndroidPlatformValues& Instance();
  static bool IsAvailable();

  bool Flag = false;
  std::string Text;
  // The device's advertising id on Android; empty on every other platform, or when the device cannot give it.
  std::string Identifier() const;
};

}  // namespace quenzo
