#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

class PlayerController;

// A second fire button, shown while the player aims through a scope: it holds fire while pressed.
class TouchButton : public ScriptBehaviour {
 public:
  static void Describe(Schema<TouchButton>& schema);

  void SetActiveState(bool on);

  bool isPressed = false;
  bool pressureJumpRequested = false;  // A hard press asked for a jump; the player clears it.
  bool isShown = false;

 private:
  void OnEnable() override;
  void Update() override;
  void OnPress(bool down) override;
  void OnPressure(float pressure) override;

  bool ShowTest() const;

  Ref<GameObject> button;  // The picture, shown and hidden.
  Ref<PlayerController> player;
  bool active = true;
  bool pressureLatched = false;  // This hard press has asked for its jump.
};

}  // namespace quenzo
