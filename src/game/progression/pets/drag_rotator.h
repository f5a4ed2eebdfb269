#pragma once

#include <vector>

#include "engine/scene/scene.h"
#include "engine/tween/tween.h"

namespace quenzo {

// Spins a preview model about its vertical axis while the player drags or scrolls on this widget, and turns it back
// to its rest pose once it has been left alone for the hub's idle delay. The owner sets `target` and then
// `RememberRotation`. Times are on the unscaled real-time clock, so it works while the game is paused.
class DragRotator : public ScriptBehaviour {
 public:
  static void Describe(Schema<DragRotator>& schema);

  static constexpr float kResetSeconds = 0.5f;
  static constexpr float kDragFactor = -30;  // Degrees per drag unit and second since the last step.
  static constexpr float kScrollFactor = -20;

  void RememberRotation();
  void ResetRotation();
  void ArmIdleReset();
  void BeginDrag();
  void OnDrag(Vector2 delta) override;
  void OnScroll(float delta) override;

  Ref<Transform> target;

 private:
  void Start() override;
  void OnEnable() override { ResetRotation(); }
  void OnDisable() override { ResetRotation(); }
  void OnPress(bool pressed) override;
  void Update() override;

  Quaternion restRotation;
  float nextResetTime = 0;
  float lastEventTime = 0;
  std::vector<TweenHandle> tweens;
};

}  // namespace quenzo
