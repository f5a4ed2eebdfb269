#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// A plate that waits above the screen's edge and slides down by its own height. It is active only while it is out.
class UiWidgetMover : public ScriptBehaviour {
 public:
  static void Describe(Schema<UiWidgetMover>& schema);

  void Show();
  // Slides in at `x` across the screen, coming to rest `drop` further down than its own height.
  void ShowAt(float x, float drop);
  void Hide();
  // Still sliding towards where it was sent.
  bool isMoving() const { return transform()->localPosition() != targetPosition; }

 private:
  void Awake() override { homePosition = transform()->localPosition(); }
  void OnDisable() override { transform()->set_localPosition(homePosition); }
  void Update() override;

  Vector3 targetPosition;
  Vector3 homePosition;
  float speed = 300;  // Units a second of real time.
};

}  // namespace quenzo
