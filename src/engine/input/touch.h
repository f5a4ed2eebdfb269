#pragma once

#include "engine/base/math.h"

namespace quenzo {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen as it is in this frame. Positions are pixels from the bottom-left corner.
struct Touch {
  int fingerId = 0;
  TouchPhase phase = TouchPhase::Began;
  Vector2 position;
  Vector2 deltaPosition;
  float deltaTime = 0;
  int tapCount = 1;
  float pressure = 1;
  float maximumPossiblePressure = 1;
  bool isMouse = false;  // The left button standing in for a finger.

  bool IsOver() const { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }
};

}  // namespace quenzo
