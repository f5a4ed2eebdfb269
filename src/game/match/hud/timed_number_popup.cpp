/*
 * Shows a number in a popup and hides it after kShownSeconds, counted down in Update; a further
 * Show replaces the number and restarts the count.
 */
#include "game/match/hud/timed_number_popup.h"

#include "engine/ui/ui_label.h"

namespace quenzo {

QUENZO_REGISTER(TimedNumberPopup);

void TimedNumberPopup::Describe(Schema<TimedNumberPopup>& schema) {
  schema.Required("label", &TimedNumberPopup::label).Required("popupObject", &TimedNumberPopup::popupObject);
}

void TimedNumberPopup::OnDestroy() {
  // Another popup that has become Instance meanwhile stays registered.
  if (Instance.Get() == this) Instance = nullptr;
}

void TimedNumberPopup::Show(int number) {
  label->set_text(kTextBefore + std::to_string(number) + kTextAfter);
  popupObject->SetActive(true);
  remaining = kShownSeconds;
}

void TimedNumberPopup::Update() {
  if (remaining <= 0) return;
  remaining -= Time::deltaTime();
  if (remaining <= 0) popupObject->SetActive(false);
}

}  // namespace quenzo
