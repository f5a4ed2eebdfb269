#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// The aim button, which also fires.
class TouchButton : public MonoBehaviour {
 public:
  void SetActiveState(bool on);
  bool pressedFlag = false;
  bool pressureJumpRequested = false;
};

}  // namespace quenzo
