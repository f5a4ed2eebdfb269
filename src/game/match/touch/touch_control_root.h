#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

class TouchJoystick;
class TouchControls;
class TouchButton;

// Publishes the touch controls of the match, for the player and its movement to read.
class TouchControlRoot : public ScriptBehaviour {
 public:
  static void Describe(Schema<TouchControlRoot>& schema);

  static inline Ref<TouchJoystick> padControl;
  static inline Ref<TouchControls> touchControls;
  static inline Ref<TouchButton> blockSource;  // The aim button.
  // No finger holds fire: a menu may take over without cutting a burst short.
  static bool IsReadyForInput();

 private:
  void Awake() override;
  void OnDestroy() override;

  Ref<TouchJoystick> joystick;
  Ref<TouchControls> controls;
  Ref<TouchButton> aimButton;
};

}  // namespace quenzo
