/*
 * Switches a small box between four states by turning its parts on and off. The Show methods
 * record the state and go through SetParts, which also activates the box's own object; Hide
 * deactivates that object. The title follows the game's language from Start until OnDestroy.
 */
#include "game/online/friends/status_box.h"

#include "engine/ui/ui_label.h"
#include "game/localization/localizer.h"

namespace quenzo {

QUENZO_REGISTER(StatusBox);

void StatusBox::Describe(Schema<StatusBox>& schema) {
  schema.Required("dismissButton", &StatusBox::dismissButton)
      .Required("processingBox", &StatusBox::processingBox)
      .Required("titleLabel", &StatusBox::titleLabel)
      .Required("infoBox", &StatusBox::infoBox)
      .Required("infoLabel", &StatusBox::infoLabel)
      .Method("Hide", &StatusBox::Hide)
      .Method("HideUnlessBusy", &StatusBox::HideUnlessBusy);
}

void StatusBox::Start() {
  titleLabel->set_text(Localizer::get_TermSocialText());
  Localizer::LanguageChanged.Add(this, &StatusBox::OnLanguageChanged);
}

void StatusBox::OnDestroy() {
  // Pairs with the Add in Start, so that a later language change does not call into a destroyed
  // box.
  Localizer::LanguageChanged.Remove(this, &StatusBox::OnLanguageChanged);
}

void StatusBox::OnLanguageChanged() {
  titleLabel->set_text(Localizer::get_TermSocialText());
}

void StatusBox::SetParts(bool processing, bool info, bool dismiss) {
  gameObject()->SetActive(true);
  processingBox->SetActive(processing);
  infoBox->SetActive(info);
  dismissButton->SetActive(dismiss);
}

void StatusBox::ShowMessage(const std::string& message) {
  state = kMessage;
  SetParts(false, true, true);
  infoLabel->set_text(message);
}

void StatusBox::ShowProcessing() {
  state = kProcessing;
  SetParts(true, false, false);
}

void StatusBox::ShowWaiting() {
  state = kWaiting;
  // All three parts are off, yet the box's object stays active, which tells waiting apart from
  // hidden.
  SetParts(false, false, false);
}

void StatusBox::Hide() {
  state = kHidden;
  gameObject()->SetActive(false);
}

void StatusBox::HideUnlessBusy() {
  if (state != kProcessing && state != kWaiting) Hide();
}

}  // namespace quenzo
