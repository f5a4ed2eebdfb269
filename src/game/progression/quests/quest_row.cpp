/*
 * Shows one quest in a list and keeps the view in step with it. `SetQuest` binds the row to a
 * quest, fills in the title and subscribes to its changes; from then on each change runs the same
 * full `Refresh`. The language subscription is separate: it lasts from `Start` to `OnDestroy` and
 * touches only the title. The row holds the quest by plain pointer and does not own it, so the
 * quest must stay alive while the row is subscribed to it.
 */
#include "game/progression/quests/quest_row.h"

#include <fmt/format.h>

#include <typeinfo>

#include "engine/base/text.h"
#include "engine/ui/sprites/sprite_library.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "game/localization/localizer.h"
#include "game/progression/quests/quest.h"

namespace quenzo {

QUENZO_REGISTER(QuestRow);

void QuestRow::Describe(Schema<QuestRow>& schema) {
  schema.Required("titleLabel", &QuestRow::_titleLabel)
      .Required("stageIcon", &QuestRow::_stageIcon)
      .Required("picture", &QuestRow::_picture)
      .Required("counterLabel", &QuestRow::_counterLabel)
      .Required("progressFill", &QuestRow::_progressFill)
      .Method("OnClick", &QuestRow::OnClick);
}

// Stage 2 in the `Always` mode gives "quest_medal_2". A name the sprite library lacks comes back
// empty, and `Refresh` then hides the icon.
std::string QuestRow::GetStageImage(const Quest& quest) {
  std::string name;
  switch (quest.get_DisplayMode()) {
    case QuestDisplayMode::Always:
      name = fmt::format(kMedalFormat, quest.get_Stage());
      break;
    case QuestDisplayMode::AfterStage:
      name = kTrophySprite;
      break;
    case QuestDisplayMode::AfterCount:
      name = fmt::format(kStarFormat, quest.get_Stage());
      break;
    default:
      return {};
  }
  return SpriteLibrary::Has(name) ? name : std::string();
}

std::string QuestRow::FallbackTitle(const Quest& quest) {
  // With the mangled name "N7quenzo9JumpQuestE", the text after the last digit is "JumpQuestE",
  // and cutting from "Quest" on leaves "Jump".
  std::string name = typeid(quest).name();
  // The type's own name, without namespaces and the digits of its mangled form.
  const std::size_t last = name.find_last_of("0123456789");
  if (last != std::string::npos) name = name.substr(last + 1);
  const std::size_t word = name.rfind(kRemovedClassWord);
  // Position 0 is left alone, so a class named just "Quest" does not end up with an empty title.
  if (word != std::string::npos && word > 0) name.erase(word);
  // The "E" closes a nested mangled name. It is still there only if no class word was cut: "JumpE"
  // becomes "Jump".
  if (!name.empty() && name.back() == 'E') name.pop_back();
  return fmt::format(kFallbackTitleFormat, name);
}

void QuestRow::SetQuest(Quest* quest) {
  // The old quest must be released before the pointer is replaced, or its changes would go on
  // refreshing a row that shows another quest.
  if (_quest && changedSubscribed) {
    _quest->Changed.RemoveAll(this);
    changedSubscribed = false;
  }
  if (!quest) return;
  _quest = quest;
  const std::string& term = quest->get_Definition().TitleTerm;
  _titleLabel->set_text(Localizer::Get(term));
  // A text equal to the term itself counts as a missing translation.
  if (_titleLabel->text() == term) _titleLabel->set_text(FallbackTitle(*quest));
  Refresh();
  quest->Changed.Add(this, &QuestRow::OnQuestChanged);
  changedSubscribed = true;
}

void QuestRow::OnQuestChanged(bool, bool) {
  Refresh();
}

void QuestRow::Refresh() {
  if (!_quest) return;
  _stageIcon->set_spriteName(GetStageImage(*_quest));
  _stageIcon->set_enabled(!GetStageImage(*_quest).empty());
  _picture->set_spriteName(_quest->get_Definition().SpriteName);
  // A completed quest has no target left to show: the fill goes, and only the `Always` mode keeps
  // a bare count.
  if (_quest->get_IsCompleted()) {
    _progressFill->gameObject()->SetActive(false);
    const bool counted = _quest->get_DisplayMode() == QuestDisplayMode::Always;
    _counterLabel->gameObject()->SetActive(counted);
    if (counted) _counterLabel->set_text(fmt::format(kOneNumberFormat, _quest->get_Count()));
    return;
  }
  // Both are switched on again because the row may have shown a completed quest before.
  _counterLabel->gameObject()->SetActive(true);
  _progressFill->gameObject()->SetActive(true);
  const int target = _quest->get_CurrentTarget();
  _counterLabel->set_text(fmt::format(kTwoNumberFormat, _quest->get_Count(), target));
  // A count of 3 with a target of 12 fills 0.25. A target of zero would divide by zero, so it
  // shows an empty bar.
  _progressFill->set_fillAmount(target > 0 ? static_cast<float>(_quest->get_Count()) / static_cast<float>(target)
                                           : 0.0f);
}

void QuestRow::LocalizeTitle() {
  if (_quest) _titleLabel->set_text(Localizer::Get(_quest->get_Definition().TitleTerm));
}

void QuestRow::OnClick() {
  Clicked.Raise(Ref<QuestRow>(this));
}

void QuestRow::SubscribeLanguage() {
  // Removing first keeps a single subscription however often this runs.
  Localizer::LanguageChanged.RemoveAll(this);
  Localizer::LanguageChanged.Add(this, &QuestRow::LocalizeTitle);
}

void QuestRow::Unsubscribe() {
  if (_quest && changedSubscribed) {
    _quest->Changed.RemoveAll(this);
    changedSubscribed = false;
  }
  Localizer::LanguageChanged.RemoveAll(this);
}

}  // namespace quenzo
