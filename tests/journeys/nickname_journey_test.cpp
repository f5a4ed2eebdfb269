// A newcomer's nickname: what the game proposes before he chooses one, and that it is asked before any match.

#include "engine/device/player_prefs.h"
#include "engine/device/social.h"
#include "game/menus/armoury/item_grants.h"
#include "game/menus/armoury/nickname_prompt.h"
#include "game/menus/main/main_menu_controller.h"
#include "game/online/profile/profile_window.h"
#include "game/online/services/online_services.h"
#include "game/startup/training_state.h"
#include "game/storage/storage.h"
#include "server/backend/backend.h"
#include "server/backend/database.h"
#include "support/first_steps.h"
#include "support/journey.h"
#include "support/test_server.h"

namespace quenzo {
namespace {

class NicknameJourney : public Journey {};

// The name that the server holds for this player's account, once the game has had the time to tell it.
void ExpectTheServerToKnowTheName(Game& game, const char* name) {
  game.WaitUntil("the account",
                 [] { return OnlineServices::Instance && !OnlineServices::Instance->AccountId.empty(); });
  game.Wait(3);
  const std::int64_t account = std::stoll(OnlineServices::Instance->AccountId);
  game.OnServer([account, name](TestServer& server) {
    server.backend().With([account, name](server::Call& call) {
      const JsonValue held = call.database.QueryValue("SELECT nickname FROM profiles WHERE account = ?", account);
      EXPECT_EQ(held.IsString() ? held.AsString() : "(none)", name) << "the server keeps the old name";
    });
  });
}

// Signed in to the machine's stand-in for a platform account, every player would be called by its one name.
TEST_F(NicknameJourney, ANewPlayerIsNotNamedAfterTheStandInAccount) {
  const TestProfile newcomer = FreshProfile().Prepared(
      [] { Storage::SetInt(TrainingState::kStepKey, static_cast<int>(TrainingStep::ArmouryVisit)); });
  Play(newcomer, [](Game& game) {
    game.WaitForScene("MainMenu");
    game.WaitUntil("the sign-in to the game services", [] { return Social::localUser().authenticated; });
    EXPECT_NE(ProfileWindow::GetNickname(), Social::localUser().userName);
    EXPECT_EQ(ProfileWindow::GetNickname(), ProfileWindow::GetDefaultNickname());
  });
}

TestProfile AfterTheTraining() {
  return FreshProfile().Prepared(
      [] { Storage::SetInt(TrainingState::kStepKey, static_cast<int>(TrainingStep::ArmouryVisit)); });
}

// A newcomer who goes from the training straight to the campaign, past the armoury, is not asked his name on the way:
// he plays under the name that the game gave him. It is asked once the armoury's first visit has handed the training
// on to its first matches, and never again.
TEST_F(NicknameJourney, ANewcomerIsAskedHisNameOnlyAsTheArmourysFirstVisitEnds) {
  const TestProfile newcomer =
      AfterTheTraining().WithCoins(15).Prepared([] { Storage::SetInt(ItemGrants::kStarterVest, 1, true); });
  Play(newcomer, [](Game& game) {
    game.FailOnLayoutFaults(true);
    AwaitMenu(game);
    game.Tap("Campaign");
    game.WaitForScene("ChooseBox");
    EXPECT_FALSE(game.Sees("Your name")) << "the name is asked before the armoury's first visit has ended";
    EXPECT_EQ(ProfileWindow::GetNickname(), ProfileWindow::GetDefaultNickname());
    EXPECT_EQ(TrainingState::get_TrainingStep(), TrainingStep::ArmouryVisit) << "the armoury's visit still waits";
  });
  Play(newcomer, [](Game& game) {
    AwaitMenu(game);
    game.Wait(3);
    EXPECT_FALSE(game.Sees("Your name"));
    GoThroughTheArmourysFirstVisit(game);
    EXPECT_EQ(TrainingState::get_TrainingStep(), TrainingStep::FirstMatches);
    AnswerTheNickname(game, "Skipper");
    EXPECT_EQ(ProfileWindow::GetNickname(), "Skipper");
  });
  Play(newcomer, [](Game& game) {
    AwaitMenu(game);
    game.Tap("Online");
    game.WaitForScene("Connect");
    EXPECT_FALSE(game.Sees("Your name"));
  });
}

// While the name is blank, from the moment the proposal is cleared for typing, the window says that a blank name is
// refused and its button is greyed; a name of spaces is blank, and the Return key does not submit it. The hint stands
// clear of the button.
TEST_F(NicknameJourney, ABlankNameGreysTheButtonAndSaysWhy) {
  const TestProfile newcomer = FreshProfile().Prepared([] {
    Storage::SetInt(TrainingState::kStepKey, static_cast<int>(TrainingStep::FirstMatches));
    PlayerPrefs::SetInt(NicknamePrompt::kConfirmedKey, 0);
  });
  Play(newcomer, [](Game& game) {
    game.FailOnLayoutFaults(true);
    game.WaitToSee("Your name");
    EXPECT_FALSE(game.Sees("A name cannot be blank")) << "the proposed name is no blank";
    game.RefusedByBack("Keep this name or type another, then confirm");
    EXPECT_TRUE(game.Sees("Your name"));
    game.Tap("Change");
    game.Wait(0.5f);
    EXPECT_TRUE(game.Sees("A name cannot be blank")) << "the proposal cleared for typing";
    EXPECT_FALSE(game.CanTap("Confirm"));
    game.LookAtScreen("the name being typed");
    game.Tap("Input");
    game.Type("   ");
    game.Press(KeyCode::Return);
    game.Wait(0.3f);
    EXPECT_TRUE(game.Sees("A name cannot be blank"));
    EXPECT_FALSE(game.CanTap("Confirm"));
    EXPECT_TRUE(game.Sees("Your name")) << "a blank name closed the window";
    game.LookAtScreen("a blank name refused");
    game.Tap("Input");
    game.Type("Ace");
    game.Wait(0.3f);
    EXPECT_FALSE(game.Sees("A name cannot be blank"));
    EXPECT_TRUE(game.CanTap("Confirm"));
    game.Tap("Confirm");
    game.WaitUntil("the window to close", [&] { return !game.Sees("Your name"); });
    EXPECT_EQ(ProfileWindow::GetNickname(), "Ace");
    // The server learns it, and so do the friends' and leaders' lists that others see.
    ExpectTheServerToKnowTheName(game, "Ace");
  });
}

}  // namespace
}  // namespace quenzo
