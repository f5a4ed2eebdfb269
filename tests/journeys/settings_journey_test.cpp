// The main menu's settings hold the game's options: each change is made with the mouse and keys on what the window
// draws, takes effect at once and is there again after a restart.

#include "game/menus/main/main_menu_controller.h"
#include "support/journey.h"
#include "support/settings_steps.h"

namespace quenzo {
namespace {

class SettingsJourney : public Journey {};

void AwaitMenu(Game& game) {
  game.WaitForScene("MainMenu");
  game.WaitUntil("the menu", [] {
    return MainMenuController::instance && !MainMenuController::startupBusy &&
           !MainMenuController::instance->IsStartupCoverShown();
  });
  game.Wait(0.5f);
}

TEST_F(SettingsJourney, TheOptionsChangedInTheMenuTakeEffectAtOnceAndSurviveARestart) {
  const TestProfile profile = TrainedProfile();
  Play(profile, [](Game& game) {
    AwaitMenu(game);
    ChangeTheSettings(game);
  });
  Play(profile, [](Game& game) {
    AwaitMenu(game);
    CheckTheSettingsKept(game);
  });
}

}  // namespace
}  // namespace quenzo
