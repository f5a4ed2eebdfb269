#pragma once

#include <optional>

#include "engine/scene/scene.h"

namespace quenzo {

class UIWidget;

// The stick that moves the player: a thumb that follows the finger inside a circle. `value` lies in the unit disc; the
// movement reads it every frame. With no finger on it, the movement keys stand in for one.
class TouchJoystick : public ScriptBehaviour {
 public:
  static constexpr int kNoTouch = -100;

  static void Describe(Schema<TouchJoystick>& schema);

  void SetEnabled(bool on);
  void SetRadiusOverride(float value) { radiusOverride = value; }
  float get_Radius() const { return radiusOverride.value_or(radius); }
  float get_SceneRadius() const { return radius; }  // Before the player's size.

  Vector2 value;
  bool pressed = false;

 private:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnPress(bool down) override;

  void Recentre();
  void Drag();
  void UpdateVisibility();

  Ref<Transform> thumb;
  float radius = 80;
  std::optional<float> radiusOverride;
  Ref<UIWidget> widget;
  Vector2 touchPosition;
  int touchId = kNoTouch;
};

}  // namespace quenzo
