#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// Turns a preview model: a drag across its area spins it about its up axis, and a model left alone for
// LobbyHub::previewIdleSeconds turns back to the pose that the armoury chose. Sits on the drag area.
class PreviewRotation : public MonoBehaviour {
 public:
  static void Describe(Schema<PreviewRotation>& schema);

  // Degrees per interface unit of drag.
  static float GetPlatformFactor();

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
