#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// The stick that moves the player.
class TouchJoystick : public MonoBehaviour {
 public:
  void SetEnabled(bool on);
};

}  // namespace quenzo
