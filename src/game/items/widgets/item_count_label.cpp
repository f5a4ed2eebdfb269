/*
 * Builds the caption from a translated word and the count, at Start and again whenever the
 * language changes. set_Count only stores the number, so set it before Start for it to appear at
 * once.
 */
#include "game/items/widgets/item_count_label.h"

#include "engine/ui/controls/ui_button.h"
#include "engine/ui/ui_label.h"
#include "game/localization/localizer.h"
#include "game/startup/training_state.h"

namespace quenzo {

QUENZO_REGISTER(ItemCountLabel);

void ItemCountLabel::Describe(Schema<ItemCountLabel>& schema) {
  schema.Field("label", &ItemCountLabel::label).Field("count", &ItemCountLabel::count);
}

void ItemCountLabel::Start() {
  // Searches inactive children too, so a button shown later has the right state already.
  for (const Ref<UIButton>& button : GetComponentsInChildren<UIButton>(true)) {
    button->set_isEnabled(TrainingState::get_IsTrainingFinished());
  }
  Refresh();
}

void ItemCountLabel::OnEnable() {
  Localizer::LanguageChanged.Add(this, &ItemCountLabel::Refresh);
}

void ItemCountLabel::OnDisable() {
  Localizer::LanguageChanged.Remove(this, &ItemCountLabel::Refresh);
}

void ItemCountLabel::Refresh() {
  // A count of 0 or less leaves the label's text as it is; 30 gives the translated word followed
  // by "30%".
  if (count > 0 && label) label->set_text(fmt::format("{} {}%", Localizer::get_TermItemText(), count));
}

}  // namespace quenzo
