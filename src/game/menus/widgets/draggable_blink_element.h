#pragma once

#include <functional>
#include <optional>

#include "engine/scene/scene.h"

namespace quenzo {

// A control of the touch-layout screen that the player drags into place. It blinks while held, keeps within the
// rectangle of its two corner objects when both are set, and comes back to full strength once let go.
class DraggableBlinkElement : public ScriptBehaviour {
 public:
  static void Describe(Schema<DraggableBlinkElement>& schema);

  // Whether it has been dragged since the last call.
  bool ConsumeDragged() { return std::exchange(dragged, false); }
  Vector2 GetPosition() const;
  void SetPosition(Vector2 position);

  // Told of each press, with the element's object; set by the layout screen.
  std::function<void(Ref<GameObject>)> Pressed;

 private:
  void Start() override;
  void Update() override;
  void OnPress(bool down) override;
  void OnDrag(Vector2 delta) override;

  Ref<GameObject> topLeftCorner;      // The corner with the smallest x and the largest y.
  Ref<GameObject> bottomRightCorner;  // The corner with the largest x and the smallest y.
  bool clampToBounds = true;
  float blinkPeriod = 0.5f;  // Seconds a blink step.
  float timer = 0;
  bool pressed = false;
  bool dragged = false;
  bool blinkLow = false;
  bool restored = true;
  std::optional<Vector3> dragPosition;
  Ref<GameObject> normalObject;
  Ref<GameObject> specialObject;
};

}  // namespace quenzo
