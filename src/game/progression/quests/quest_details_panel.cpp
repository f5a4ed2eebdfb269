/*
 * Fills the details panel for one quest, and makes the daily quest window update its rows when the
 * saved lists change. The panel's back key registration lasts from OnEnable to OnDisable, so it
 * follows the panel's visibility.
 */
#include "game/progression/quests/quest_details_panel.h"

#include <fmt/format.h>

#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "game/localization/localizer.h"
#include "game/progression/daily/quest_window.h"
#include "game/progression/quests/quest.h"
#include "game/progression/quests/quest_row.h"
#include "game/storage/records/saved_lists.h"

namespace quenzo {

QUENZO_REGISTER(QuestDetailsPanel);
QUENZO_REGISTER(QuestWindowRefresher);

void QuestDetailsPanel::Describe(Schema<QuestDetailsPanel>& schema) {
  schema.Required("stageIcon", &QuestDetailsPanel::stageIcon)
      .Required("picture", &QuestDetailsPanel::picture)
      .Required("title", &QuestDetailsPanel::title)
      .Required("description", &QuestDetailsPanel::description)
      .Method("Hide", &QuestDetailsPanel::Hide);
}

// With targets 10, 50 and 100, a count of 12 at stage 1 gives a line with 12 and 50. After the
// last stage there is no current target, only -1, so the count stands alone. AfterStage quests get
// no line.
std::string QuestDetailsPanel::ProgressLine(const Quest& quest) {
  const QuestDisplayMode mode = quest.get_DisplayMode();
  if (mode != QuestDisplayMode::Always && mode != QuestDisplayMode::AfterCount) return {};
  std::string line = quest.get_Stage() < quest.get_StageCount()
                         ? fmt::format(QuestRow::kTwoNumberFormat, quest.get_Count(), quest.get_CurrentTarget())
                         : fmt::format(QuestRow::kOneNumberFormat, quest.get_Count());
  const auto& targets = quest.get_Definition().Targets;
  const bool singleStep = targets && !targets->empty() && targets->front() == 1;
  // For a finished AfterCount quest whose only target is 1, the line would merely say 1, so it is
  // dropped. An Always quest keeps its line.
  if (mode == QuestDisplayMode::AfterCount && quest.get_IsCompleted() && singleStep) line.clear();
  return line;
}

void QuestDetailsPanel::Show(const Quest& quest) {
  gameObject()->SetActive(true);
  const std::string icon = QuestRow::GetStageImage(quest);
  stageIcon->set_spriteName(icon);
  // Set on every Show, because the panel is reused: a quest without an icon hides the sprite and
  // the next one with an icon brings it back.
  stageIcon->set_enabled(!icon.empty());
  const QuestDefinition& definition = quest.get_Definition();
  picture->set_spriteName(definition.SpriteName);
  title->set_text(Localizer::Get(definition.TitleTerm));
  const std::string line = ProgressLine(quest);
  const std::string text = Localizer::Get(definition.DescriptionTerm);
  // The line break is added only along with a progress line, so a bare description has no empty
  // line below it.
  description->set_text(line.empty() ? text : fmt::format(kDescriptionFormat, text, kLineBreak, line));
}

void QuestDetailsPanel::Hide() {
  gameObject()->SetActive(false);
}

void QuestDetailsPanel::OnEnable() {
  // Any earlier registration is released first, so the panel holds at most one.
  backHandle.Dispose();
  backHandle = BackButtonStack::get_Instance()->Register(this, &QuestDetailsPanel::Hide, "QuestDetailsPanel");
}

void QuestDetailsPanel::OnDisable() {
  backHandle.Dispose();
}

void QuestWindowRefresher::Describe(Schema<QuestWindowRefresher>& schema) {
  schema.Required("window", &QuestWindowRefresher::window);
}

// Does nothing until a refresher has awoken and has its window, so callers need not check.
void QuestWindowRefresher::RefreshCurrent() {
  if (current && current->window) current->window->UpdateRows();
}

void QuestWindowRefresher::OnEnable() {
  SavedLists::get_Instance()->ListChanged.Add(this, &QuestWindowRefresher::OnListChanged);
}

void QuestWindowRefresher::OnDisable() {
  // The saved lists may already be gone at shutdown, hence the check before leaving the event.
  if (const Ref<SavedLists> lists = SavedLists::get_Instance()) lists->ListChanged.RemoveAll(this);
}

void QuestWindowRefresher::OnListChanged() {
  if (window) window->UpdateRows();
}

}  // namespace quenzo
