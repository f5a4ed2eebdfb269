/*
 * Shows a part of the HUD and sets its widget's alpha each frame from a curve, by the time left
 * until hideTime. Show runs once through the curve and hides; ShowHeld runs forward and stays, or
 * backward and hides. Both go through Begin, which restarts the clock.
 */
#include "game/match/hud/timed_notice.h"

#include <algorithm>

#include "engine/ui/ui_rect.h"
#include "game/core/platform/device_class.h"

namespace quenzo {

QUENZO_REGISTER(TimedNotice);

void TimedNotice::Describe(Schema<TimedNotice>& schema) {
  schema.Required("widget", &TimedNotice::widget)
      .Field("kind", &TimedNotice::kind)
      .Field("duration", &TimedNotice::duration)
      .Field("fadeCurve", &TimedNotice::fadeCurve)
      .Field("extraObjects", &TimedNotice::extraObjects)
      .Field("root", &TimedNotice::root);
}

void TimedNotice::Show() {
  if (DeviceClass::IsLowEndDevice && kind == kSkipped) return;
  isHeld = false;
  Begin();
}

void TimedNotice::Show(float seconds) {
  // The new length stays for later calls too, and must be above zero because Update divides by it.
  duration = seconds;
  Show();
}

void TimedNotice::ShowHeld(bool fadeIn) {
  isHeld = true;
  heldFadeIn = fadeIn;
  Begin();
}

void TimedNotice::Hide() {
  SetShowing(false);
}

void TimedNotice::Begin() {
  hideTime = Time::time() + duration;
  SetShowing(true);
}

void TimedNotice::SetShowing(bool showing) {
  isShowing = showing;
  (root ? root : gameObject())->SetActive(showing);
}

void TimedNotice::Update() {
  if (!isShowing) return;
  if (DeviceClass::IsLowEndDevice) ThinOut();

  const float remaining = std::max(0.f, hideTime - Time::time());
  if (!isHeld) {
    Fade(1 - remaining / duration);
    if (hideTime < Time::time()) Hide();
  } else if (heldFadeIn) {
    // Picks up where a fade-out was cut short.
    Fade(1 - std::max(0.f, remaining - heldRemaining) / duration);
  } else {
    // Kept for a fade-in that interrupts this: with a duration of 1 and 0.4 left, the fade-in
    // starts at 1 - (1 - 0.4) = 0.4, the same point on the curve.
    heldRemaining = remaining;
    Fade(remaining / duration);
    if (remaining > 0) return;
    isHeld = false;
    Hide();
  }
}

void TimedNotice::ThinOut() {
  widget->gameObject()->SetActive(kind != kExtrasOnly);
  for (const Ref<GameObject>& extra : extraObjects)
    extra->SetActive(kind != kWidgetOnly);
}

void TimedNotice::Fade(float progress) {
  widget->set_alpha(fadeCurve.Evaluate(progress));
}

}  // namespace quenzo
