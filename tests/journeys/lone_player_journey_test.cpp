// A player who goes online when nobody else is on the server: what he is told while he waits, why the match pays
// nothing, and the way back to the menu.

#include "engine/device/player_prefs.h"
#include "engine/net/rooms/realtime_network.h"
#include "engine/scene/game_object.h"
#include "game/items/inventory/item_manager.h"
#include "game/match/matchmaking/match_mode_state.h"
#include "game/match/network/match_network_player.h"
#include "game/match/network/network_time_sync.h"
#include "game/match/player/player_controller.h"
#include "game/match/results/match_table_screen.h"
#include "game/match/setup/match_scene_initializer.h"
#include "game/menus/armoury/nickname_prompt.h"
#include "game/progression/levels/player_experience.h"
#include "game/startup/training_state.h"
#include "game/storage/storage.h"
#include "support/journey.h"

namespace quenzo {
namespace {

class LonePlayerJourney : public Journey {};

// Past the training and the armoury's first visit, at level 1: the first matches, which the menus lead to.
TestProfile Newcomer() {
  return FreshProfile().Prepared([] {
    Storage::SetInt(TrainingState::kStepKey, static_cast<int>(TrainingStep::FirstMatches));
    PlayerPrefs::SetInt(NicknamePrompt::kConfirmedKey, 1);
  });
}

bool InMatch() {
  return RoomNetwork::inRoom() && ItemManager::sharedManager && ItemManager::sharedManager->myNetworkPlayerObject &&
         MatchSceneInitializer::CurrentSetupObject;
}

void QuickPlayFromTheMenu(Game& game) {
  game.WaitForScene("MainMenu");
  game.Tap("Online");
  game.WaitForScene("Connect");
  game.Tap("QuickPlay", 60);
  game.WaitUntil("the match", InMatch, 60);
}

int Experience() {
  return PlayerExperience::Instance ? PlayerExperience::Instance->get_Experience() : -1;
}

double TimeLeft() {
  return NetworkTimeSync::instance ? NetworkTimeSync::instance->timeLeft : -1;
}

double RoomEndTime() {
  return RoomNetwork::room()->customProperties().Get<double>(MatchModeState::MatchTimeKey, 0);
}

// While the player is alone the match's clock waits, and the room's end time moves on with the shared clock, so that
// whoever joins finds as much of the match left.
void ExpectTheClockWaits(Game& game, float seconds) {
  const double left = TimeLeft();
  ASSERT_GT(left, 0);
  game.Wait(seconds);
  EXPECT_TRUE(NetworkTimeSync::instance->get_IsWaitingForPlayers());
  EXPECT_NEAR(TimeLeft(), left, 0.01) << "the clock ran with nobody else in the room";
  EXPECT_NEAR(RoomEndTime() - RoomNetwork::time(), left, 1.5) << "the room would show a match running out";
}

// Alone, the player is told how many are there and that the match waits for others, from the table before the match
// on; its clock waits for as long as he is alone, and runs while another player is in the room. At the end the result
// stands over the map rather than black, and Continue leads to the table's Menu, which goes back to the modes and on
// to the menu.
TEST_F(LonePlayerJourney, TheMatchWaitsForAnotherPlayerAndItsResultLeadsBackToTheMenu) {
  const auto lone = [](Game& game) {
    QuickPlayFromTheMenu(game);
    const int experience = Experience();
    game.WaitToSee("Nobody else is here yet (1 of 10 players)");
    game.LookAtScreen("table_alone");
    EXPECT_TRUE(game.CanTap("Table/Leave")) << "the table before the match has no way back to the menu";
    game.Tap("Table/Play");
    game.WaitUntil("the body", [] { return static_cast<bool>(PlayerController::Local()); });
    game.WaitToSee("Waiting for other players: 1 of 10 here");
    game.WaitToSee("The match starts when someone joins");
    game.WaitToSee("Click the view, then move the mouse to look around");
    game.LookAtScreen("match_alone");
    EXPECT_TRUE(game.CanTap("Alone/Panel/Leave")) << game.WhyNotTappable("Alone/Panel/Leave");
    const double full = TimeLeft();
    ExpectTheClockWaits(game, 40);
    game.Cue("alone");

    game.WaitUntil("the other player", [] { return RoomNetwork::otherPlayers().size() == 1; }, 60);
    game.WaitUntil("the notice to go", [&] { return !game.Sees("Waiting for other players"); }, 2);
    game.Screenshot("lone_player_joined");
    const double joined = TimeLeft();
    EXPECT_NEAR(joined, full, 2) << "the match did not wait for the other player";
    game.Wait(10);
    EXPECT_NEAR(TimeLeft(), joined - 10, 1) << "the clock does not run with two players in the room";
    EXPECT_FALSE(NetworkTimeSync::instance->get_IsWaitingForPlayers());
    game.Cue("seen");

    game.WaitUntil("the other player to leave", [] { return RoomNetwork::otherPlayers().empty(); }, 60);
    game.WaitToSee("Waiting for other players: 1 of 10 here", 5);
    // The match has run with him: it goes on, rather than starts, when someone joins.
    game.WaitToSee("The match goes on when someone joins", 2);
    EXPECT_FALSE(game.Sees("The match starts when someone joins"));
    ExpectTheClockWaits(game, 20);
    // The table opened in play, shut all the while he was here, says so too.
    game.Hold(KeyCode::Tab);
    game.WaitUntil("the score table", [] { return MatchTableScreen::IsPanelActive(); }, 5);
    game.Wait(0.5f);
    game.LookAtScreen("table_in_play_alone_again");
    EXPECT_TRUE(game.Sees("Everyone else has left (1 of 10 players)"));
    EXPECT_FALSE(game.Sees("Nobody else is here yet")) << "the table in play forgot the one who played here";
    game.Release(KeyCode::Tab);
    game.WaitUntil("the score table to close", [] { return !MatchTableScreen::IsPanelActive(); }, 5);
    game.Cue("alone again");

    // With the other player back, the room's clock ends the match in a few seconds rather than four minutes.
    game.WaitUntil("the other player back", [] { return RoomNetwork::otherPlayers().size() == 1; }, 60);
    game.WaitUntil("the notice to go", [&] { return !game.Sees("Waiting for other players"); }, 2);
    RoomNetwork::room()->SetCustomProperties({{MatchModeState::MatchTimeKey, RoomNetwork::time() + 3}});
    game.WaitToSee("No coins or experience from this match", 30);
    game.WaitUntil("the way on", [&] { return game.CanTap("Continue"); });
    const Ref<GameObject> overview = GameObject::FindWithTag(MatchNetworkPlayer::kSpectatorCameraTag);
    EXPECT_TRUE(overview && overview->activeInHierarchy()) << "the result stands over a black screen";
    game.LookAtScreen("result");
    EXPECT_EQ(Experience(), experience);
    game.Cue("result");

    game.WaitUntil("the other player to go", [] { return RoomNetwork::otherPlayers().empty(); }, 60);
    game.Tap("Continue");
    // The table between the matches lists nobody else, and says that the one who played here has left.
    game.WaitToSee("Everyone else has left (1 of 10 players)");
    EXPECT_FALSE(game.Sees("Nobody else is here yet"));
    EXPECT_FALSE(game.Sees("No coins or experience from this match"));
    game.LookAtScreen("table_after_alone");
    game.Tap("Table/Leave");
    game.WaitForScene("Connect");
    EXPECT_FALSE(RoomNetwork::inRoom());
    game.WaitUntil("the modes", [&] { return game.CanTap("QuickPlay"); });
    game.LeaveByBack();
    game.WaitForScene("MainMenu");
  };
  // The visitor stays at the table before the match, and goes back to the modes by its Menu.
  const auto visitor = [](Game& game) {
    const auto join = [&] {
      EXPECT_EQ(RoomNetwork::otherPlayers().size(), 1u) << "the second player found a room of his own";
      EXPECT_FALSE(game.Sees("Nobody else is here yet"));
    };
    const auto leave = [&] {
      game.WaitUntil("the table's Menu", [&] { return game.CanTap("Table/Leave") || game.CanTap("Continue"); });
      if (game.CanTap("Continue")) game.Tap("Continue");
      game.Tap("Table/Leave");
      game.WaitForScene("Connect");
    };
    game.AwaitCue("alone");
    QuickPlayFromTheMenu(game);
    join();
    game.AwaitCue("seen");
    leave();
    game.AwaitCue("alone again");
    game.Tap("QuickPlay", 60);
    game.WaitUntil("the match", InMatch, 60);
    join();
    game.AwaitCue("result");
    leave();
  };
  PlayTogether({{Newcomer(), lone}, {Newcomer(), visitor}});
}

}  // namespace
}  // namespace quenzo
