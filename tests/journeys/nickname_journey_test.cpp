// A newcomer's nickname: what the game proposes before he chooses one, and that it is asked before any match.

#include "engine/device/social.h"
#include "game/menus/main/main_menu_controller.h"
#include "game/online/profile/profile_window.h"
#include "game/startup/training_state.h"
#include "game/storage/storage.h"
#include "support/journey.h"

namespace quenzo {
namespace {

class NicknameJourney : public Journey {};

// Signed in to the machine's stand-in for a platform account, every player would be called by its one name.
TEST_F(NicknameJourney, ANewPlayerIsNotNamedAfterTheStandInAccount) {
  const TestProfile newcomer =
      FreshProfile().Prepared([] { Storage::SetInt(TrainingState::kStepKey, TrainingState::kArmouryVisitStep); });
  Play(newcomer, [](Game& game) {
    game.WaitForScene("MainMenu");
    game.WaitUntil("the sign-in to the game services", [] { return Social::localUser().authenticated; });
    EXPECT_NE(ProfileWindow::GetNickname(), Social::localUser().userName);
    EXPECT_EQ(ProfileWindow::GetNickname(), ProfileWindow::GetDefaultNickname());
  });
}

}  // namespace
}  // namespace quenzo
