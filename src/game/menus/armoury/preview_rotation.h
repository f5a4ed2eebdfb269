#pragma once

#include <functional>

#include "engine/base/geometry.h"
#include "engine/scene/scene.h"

namespace quenzo {

// Turns a preview model that a player may spin with a finger. On a drag area, as a component, a drag across it spins
// the model about its up axis, and a model left alone for kIdleSeconds turns back to its resting pose. A screen that
// turns its model itself (the armoury's figure) calls RotateByDrag from its update instead.
class PreviewRotation : public ScriptBehaviour {
 public:
  static void Describe(Schema<PreviewRotation>& schema);

  // Turns the model about its own up axis by the sideways movement of the first touch inside `area` (screen
  // pixels), scaled by the time since the last call. `lastInputTime` is set when the model turned; `lastCallTime`
  // on every call. A predicate that answers false forbids turning.
  static void RotateByDrag(const Ref<Transform>& model, float& lastInputTime, float& lastCallTime,
                           const std::function<bool()>& allowed, float speed, Rect area);
  // The speed that callers of RotateByDrag pass in.
  static float GetPlatformFactor();
  // Seconds without a drag after which a turned preview turns back; every turnable model of the menus keeps it.
  static constexpr float kIdleSeconds = 5;
  // Degrees per interface unit of a drag on the area.
  static constexpr float kDegreesPerUnit = 0.5f;

  // Turns to `yaw` degrees over kTurnSeconds.
  void TurnTo(float yaw);
  float get_Yaw() const { return yaw; }
  bool get_IsTurning() const { return turnElapsed < kTurnSeconds; }

  static constexpr float kTurnSeconds = 0.5f;

 private:
  void OnDrag(Vector2 delta) override;
  void Update() override;
  void Apply();

  Ref<Transform> model;
  float speed = 1;
  float yaw = 0;
  float restingYaw = 0;
  float turnFrom = 0;
  float turnTo = 0;
  float turnElapsed = kTurnSeconds;
  float lastDragTime = -1;
};

}  // namespace quenzo
