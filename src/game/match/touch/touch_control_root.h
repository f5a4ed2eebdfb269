#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

class TouchJoystick;
class TouchControls;
class TouchButton;

// Publishes the touch controls of the match.
class TouchControlRoot : public MonoBehaviour {
 public:
  static inline Ref<TouchJoystick> padControl;
  static inline Ref<TouchControls> touchControls;
  static inline Ref<TouchButton> blockSource;
  static bool IsReadyForInput();  // The fire control is not held.
};

}  // namespace quenzo
