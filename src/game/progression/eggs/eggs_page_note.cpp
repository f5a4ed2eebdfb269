/*
 * Keeps the eggs page in step with the player's eggs by polling: `Refresh` runs on enabling and on
 * each update, and reads the egg list and the training state anew. It writes to the label and the
 * objects only where something differs, so an unchanged frame costs reads alone.
 */
#include "game/progression/eggs/eggs_page_note.h"

#include "engine/ui/ui_label.h"
#include "game/progression/eggs/eggs_manager.h"
#include "game/startup/training_state.h"

namespace quenzo {

QUENZO_REGISTER(EggsPageNote);

void EggsPageNote::Describe(Schema<EggsPageNote>& schema) {
  schema.Field("hatchButton", &EggsPageNote::hatchButton)
      .Field("buyButton", &EggsPageNote::buyButton)
      .Field("emptyIcon", &EggsPageNote::emptyIcon)
      .Required("hintLabel", &EggsPageNote::hintLabel);
}

void EggsPageNote::Refresh() {
  const Ref<EggsManager> eggs = EggsManager::get_Instance();
  // A missing manager counts as owning no eggs.
  const bool none = !eggs || eggs->GetEggs().empty();
  const bool ready = eggs && !eggs->GetEggsMatchingSecondFilter().empty();
  const std::string_view term = none ? kNoEggsTerm : kHintTerm;
  if (hintLabel->term() != term) hintLabel->set_term(term);
  if (emptyIcon && emptyIcon->activeSelf() != none) emptyIcon->SetActive(none);
  if (hatchButton && hatchButton->activeSelf() != ready) hatchButton->SetActive(ready);
  const bool sold = TrainingState::get_IsTrainingFinished();
  if (buyButton && buyButton->activeSelf() != sold) buyButton->SetActive(sold);
}

}  // namespace quenzo
