/*
 * Follows one touch from press to release and turns its place on the foreground into a value.
 * OnPress stores the touch's id, Update moves the value while it is held, and the release raises
 * onDragFinished. The bar and a separate thumb both feed OnPress.
 */
#include "engine/ui/controls/ui_slider.h"

#include "engine/ui/controls/ui_camera.h"
#include "engine/ui/controls/ui_event_listener.h"
#include "engine/ui/controls/ui_hit_area.h"
#include "engine/ui/ui_widget.h"

namespace quenzo {

QUENZO_REGISTER(UISlider);

void UISlider::Describe(Schema<UISlider>& schema) {
  schema.Extends<UIProgressBar>();
}

void UISlider::Awake() {
  UIHitArea::Of(gameObject())->keepsDrags = true;
  if (!thumb || thumb == transform()) return;
  // The thumb stands out beyond the track.
  const Ref<UIEventListener> listener = UIEventListener::Get(thumb->gameObject());
  UIHitArea::Of(thumb->gameObject())->keepsDrags = true;
  listener->onPress.Add(this, [this](Ref<GameObject>, bool isDown) { OnPress(isDown); });
}

void UISlider::OnPress(bool isDown) {
  const Ref<UIHitArea> area = GetComponent<UIHitArea>();
  if (isDown && enabled() && area && area->enabled()) {
    heldBy = UICamera::currentTouchID();
    if (const std::optional<float> at = FingerFraction()) Grab(*at);
  } else if (!isDown && heldBy) {
    // Must run before heldBy is cleared, since FingerFraction finds no finger without it;
    // listeners to onDragFinished then read the last position.
    Update();
    heldBy.reset();
    onDragFinished.Raise();
  }
}

// Follows the finger itself, since drag messages wait for a threshold and would rule out small corrections.
void UISlider::Update() {
  if (const std::optional<float> at = FingerFraction()) MoveTo(*at);
}

void UISlider::OnDisable() {
  // A bar disabled in mid-drag drops the touch, so the later release raises no onDragFinished.
  heldBy.reset();
}

std::optional<float> UISlider::FingerFraction() const {
  const UITouch* touch = heldBy ? UICamera::GetTouch(*heldBy) : nullptr;
  if (touch == nullptr || !touch->pressedCam || !foregroundWidget) return std::nullopt;
  return ValueAt(touch->PointIn(foregroundWidget->gameObject()));
}

}  // namespace quenzo
