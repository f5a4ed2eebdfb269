/*
 * Shows one step of a reward track. The owner sets the reward and then calls SetValue, which
 * copies the name and picture into the widgets and compares the step with the player's. Most
 * widgets are optional, so prefabs can leave out the parts they don't use.
 */
#include "game/items/rewards/progress_indicator.h"

#include "engine/base/text.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_widget.h"
#include "game/localization/localizer.h"

namespace quenzo {

QUENZO_REGISTER(ProgressIndicator);

void ProgressIndicator::Describe(Schema<ProgressIndicator>& schema) {
  schema.Field("pendingMarker", &ProgressIndicator::pendingMarker)
      .Field("picture", &ProgressIndicator::picture)
      .Field("nameLabel", &ProgressIndicator::nameLabel)
      .Required("counterLabel", &ProgressIndicator::counterLabel)
      .Field("pendingObject", &ProgressIndicator::pendingObject)
      .Field("doneObject", &ProgressIndicator::doneObject)
      .Field("doneWidget", &ProgressIndicator::doneWidget)
      .Field("progressWidget", &ProgressIndicator::progressWidget);
}

// Listens only while enabled; OnDisable removes the same handler. A change of language meanwhile
// rewrites the counter but not the reward's name, which waits for the next SetValue.
void ProgressIndicator::OnEnable() {
  Localizer::LanguageChanged.Add(this, &ProgressIndicator::RefreshCounter);
}

void ProgressIndicator::OnDisable() {
  Localizer::LanguageChanged.Remove(this, &ProgressIndicator::RefreshCounter);
}

void ProgressIndicator::RefreshCounter() {
  // Steps count from 0 but are shown from 1, so step 0 reads as day 1.
  counterLabel->set_text(Text::Format(kCounterFormat, Localizer::Get(kStepTerm), step + 1));
}

void ProgressIndicator::SetValue(int value, int maximum, bool final) {
  // Stored before the refresh, which reads the step from the field.
  step = value;
  RefreshCounter();
  if (value < maximum && pendingMarker) pendingMarker->SetActive(true);
  // Marks the player's own step and no other: with a maximum of 2, step 2 gives 1, while steps 1
  // and 3 both give 0.
  const float completion = value == maximum ? 1.0f : 0.0f;
  if (!final && progressWidget) progressWidget->set_alpha(completion);
  if (reward) {
    if (nameLabel) nameLabel->set_text(reward->GetName());
    if (picture) picture->set_spriteName(reward->GetPicture());
  }
  // A final step takes its finished look even when the player isn't there yet; only the widget's
  // alpha tells the two apart.
  if (final && doneWidget) {
    ShowDone();
    doneWidget->set_alpha(completion);
  }
}

void ProgressIndicator::ShowDone() {
  if (pendingObject) pendingObject->SetActive(false);
  if (doneObject) doneObject->SetActive(true);
}

}  // namespace quenzo
