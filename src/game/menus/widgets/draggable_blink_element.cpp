/*
 * Input and frame updates meet in a few shared fields: OnPress opens and ends a hold, OnDrag moves
 * the element and marks it as dragged, and Update turns the hold into alpha tweens. Positions are
 * local to the parent, and each move writes z as 0.
 */
#include "game/menus/widgets/draggable_blink_element.h"

#include <algorithm>

#include "engine/scene/game_time.h"
#include "engine/ui/tweens/widget_tweens.h"
#include "game/core/definitions/device_screen.h"
#include "game/match/matchmaking/match_mode_state.h"

namespace quenzo {

QUENZO_REGISTER(DraggableBlinkElement);

void DraggableBlinkElement::Describe(Schema<DraggableBlinkElement>& schema) {
  schema.Field("topLeftCorner", &DraggableBlinkElement::topLeftCorner)
      .Field("bottomRightCorner", &DraggableBlinkElement::bottomRightCorner)
      .Field("blinkPeriod", &DraggableBlinkElement::blinkPeriod)
      .Field("normalObject", &DraggableBlinkElement::normalObject)
      .Field("specialObject", &DraggableBlinkElement::specialObject);
}

void DraggableBlinkElement::Start() {
  // One missing corner is enough to lift the limits, since the clamped path in OnDrag dereferences
  // both.
  if (!topLeftCorner || !bottomRightCorner) clampToBounds = false;
  if (normalObject && specialObject) {
    normalObject->SetActive(!MatchModeState::OnPeacefulMap());
    specialObject->SetActive(MatchModeState::OnPeacefulMap());
  }
}

void DraggableBlinkElement::OnPress(bool down) {
  pressed = down;
  if (!down) {
    dragPosition.reset();
    return;
  }
  const Vector3 local = transform()->localPosition();
  dragPosition = Vector3(local.x, local.y, 0);
  if (Pressed) Pressed(gameObject());
}

void DraggableBlinkElement::OnDrag(Vector2 delta) {
  const float scale = DeviceScreen::get_ScreenScaleFactor();
  // Divides the drag by the screen scale: at a scale of 2, a delta of 10 moves the element by 5.
  // The test keeps a zero scale out of the division.
  const Vector2 step = scale > 0 ? Vector2(delta.x / scale, delta.y / scale) : delta;
  dragged = true;
  if (!clampToBounds) {
    const Vector3 local = transform()->localPosition();
    transform()->set_localPosition({local.x + step.x, local.y + step.y, 0});
    return;
  }
  if (!dragPosition) return;
  // The unclamped position is tracked apart from the shown one, so a pointer that overshoots an
  // edge must come back before the element moves again. With a right limit of 100, dragging from
  // 90 by 30 stores 120 and shows 100; going back by 10 stores 110 and still shows 100.
  dragPosition = Vector3(dragPosition->x + step.x, dragPosition->y + step.y, 0);
  const Vector3 a = topLeftCorner->transform()->localPosition();
  const Vector3 b = bottomRightCorner->transform()->localPosition();
  // std::clamp requires a low bound no greater than the high one; min and max ensure that however
  // the corners lie.
  transform()->set_localPosition({std::clamp(dragPosition->x, std::min(a.x, b.x), std::max(a.x, b.x)),
                                  std::clamp(dragPosition->y, std::min(a.y, b.y), std::max(a.y, b.y)), 0});
}

void DraggableBlinkElement::Update() {
  if (pressed) {
    if (timer < 0) {
      // Steps alternate between fading to 0.1 and to 0.9, starting with 0.1 on each hold.
      TweenAlpha::Begin(gameObject(), blinkPeriod, blinkLow ? 0.9f : 0.1f);
      blinkLow = !blinkLow;
      timer = blinkPeriod;
    } else {
      timer -= Time::deltaTime();
    }
    restored = false;
  } else if (!restored) {
    // The restored flag lets this fade begin once per release instead of anew on every frame.
    TweenAlpha::Begin(gameObject(), 0.5f, 1.0f);
    blinkLow = false;
    timer = blinkPeriod;
    restored = true;
  }
}

Vector2 DraggableBlinkElement::GetPosition() const {
  const Vector3 local = transform()->localPosition();
  return {local.x, local.y};
}

void DraggableBlinkElement::SetPosition(Vector2 position) {
  transform()->set_localPosition({position.x, position.y, 0});
}

}  // namespace quenzo
