/*
 * Fills a small panel from the stored level and progress, and keeps a static reference to the
 * panel that started last, which is the one Show reveals.
 */
#include "game/progression/levels/level_info_panel.h"

#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "game/progression/levels/experience_controller.h"
#include "game/progression/levels/player_experience.h"

namespace quenzo {

QUENZO_REGISTER(LevelInfoPanel);

void LevelInfoPanel::Describe(Schema<LevelInfoPanel>& schema) {
  schema.Required("levelLabel", &LevelInfoPanel::levelLabel)
      .Required("experienceLabel", &LevelInfoPanel::experienceLabel)
      .Required("fillBar", &LevelInfoPanel::fillBar)
      .Required("body", &LevelInfoPanel::body);
}

void LevelInfoPanel::Start() {
  // The earlier panel is hidden before this one takes its place, since Show can no longer reach
  // it.
  if (registered) registered->SetShown(false);
  registered = this;
  Refresh();
}

void LevelInfoPanel::Show() {
  if (registered) {
    registered->SetShown(true);
  } else {
    Log::Warning("There is no level panel to show");
  }
}

void LevelInfoPanel::SetShown(bool shown) {
  body->SetActive(shown);
}

void LevelInfoPanel::Refresh() {
  const int level = PlayerExperience::GetStoredLevel();
  levelLabel->set_text(std::to_string(level));
  experienceLabel->set_text(ExperienceController::CurrentProgressText());
  // The last level has no next one to fill towards, so its bar is drawn full.
  fillBar->set_fillAmount(level == PlayerExperience::kMaxLevel ? 1 : ExperienceController::CurrentProgressFraction());
}

}  // namespace quenzo
