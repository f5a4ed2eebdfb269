#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// Moves a HUD element down in capture the flag, where the flags' scores take its place.
class ModeFourOffset : public MonoBehaviour {
 public:
  static constexpr float kLoweredY = -195;

 private:
  void Start() override;
};

}  // namespace quenzo
