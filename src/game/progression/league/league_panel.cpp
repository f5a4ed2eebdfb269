/*
 * Shows the player's league standing and follows its changes while the panel is enabled. `Refresh`
 * reads the standing from `LeagueProgress` each time, so the panel keeps no copy that could go
 * stale.
 */
#include "game/progression/league/league_panel.h"

#include "engine/scene/scene.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "game/core/components/button_handler.h"
#include "game/menus/main/main_menu_controller.h"
#include "game/online/profile/profile_window.h"
#include "game/progression/league/league_progress.h"
#include "game/startup/training_state.h"

namespace quenzo {

namespace {

constexpr int kLeaguePage = 2;

}  // namespace

QUENZO_REGISTER(LeaguePanel);

void LeaguePanel::Describe(Schema<LeaguePanel>& schema) {
  schema.Required("root", &LeaguePanel::root)
      .Required("badge", &LeaguePanel::badge)
      .Required("nameLabel", &LeaguePanel::nameLabel)
      .Required("pointsLabel", &LeaguePanel::pointsLabel)
      .Field("button", &LeaguePanel::button);
}

void LeaguePanel::OnEnable() {
  // `Changed` reports only later changes, so the present standing is drawn first.
  Refresh();
  RankProgress::Changed.Add(this, &LeaguePanel::Refresh);
  if (button) button->Clicked.Add(this, &LeaguePanel::OpenLeaguePage);
}

// Takes off both handlers that `OnEnable` added; otherwise each new enabling would add to them.
void LeaguePanel::OnDisable() {
  if (button) button->Clicked.Remove(this, &LeaguePanel::OpenLeaguePage);
  RankProgress::Changed.Remove(this, &LeaguePanel::Refresh);
}

void LeaguePanel::Refresh() {
  const bool trained = TrainingState::get_IsTrainingFinished();
  // Before the training is finished the root is hidden and the league object is not touched; after
  // it, that object must exist.
  root->SetActive(trained);
  if (!trained) return;

  const Ref<LeagueProgress> progress = LeagueProgress::get_Instance();
  badge->set_spriteName(LeagueProgress::GetBadgeSprite(progress->league, progress->step));
  nameLabel->set_text(LeagueProgress::GetTitle(progress->league, progress->step));
  pointsLabel->set_text(std::to_string(LeagueProgress::get_Points()));
}

void LeaguePanel::OpenLeaguePage() {
  if (MainMenuController::instance) MainMenuController::instance->OpenProfileWindow();
  // The profile window is looked up only after the menu was asked to open it, and without one no
  // page is chosen.
  if (const Ref<ProfileWindow> profile = ProfileWindow::get_Instance()) profile->ShowPage(kLeaguePage);
}

}  // namespace quenzo
