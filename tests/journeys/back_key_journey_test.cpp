// The back key on every screen and window that a player reaches: it leaves, or a line on the screen says why it
// cannot. The menu's own screens that a newcomer opens first are left so in the newcomer's half hour; these are the
// rest: the armoury, the eggs, the side panel, the shop, the settings' pages, the campaign's levels and a level
// played, the online screen's panels and a match.

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "engine/scene/scene_manager.h"
#include "game/menus/main/main_menu_controller.h"
#include "support/journey.h"
#include "support/matches.h"

namespace quenzo {
namespace {

class BackKeyJourney : public Journey {};

void AwaitMenu(Game& game) {
  game.WaitForScene("MainMenu");
  game.WaitUntil("the menu", [] {
    return MainMenuController::instance && !MainMenuController::startupBusy &&
           !MainMenuController::instance->IsStartupCoverShown();
  });
  game.Wait(0.5f);
  game.WaitUntil("the menu's buttons", [&] { return game.CanTap("Online"); });
}

void Settle(Game& game) {
  game.Wait(0.5f);
  game.WaitUntil("the screen to load", [] { return !SceneManager::IsLoading(); });
  game.Wait(1);
}

// Taps each button in turn, each opening a page over the last, then leaves every page by the back key, the last
// first, and comes back to the menu.
void OpenAndLeaveByBack(Game& game, std::initializer_list<std::string_view> buttons) {
  std::string name;
  for (const std::string_view button : buttons) {
    game.Tap(button);
    Settle(game);
    name += std::string(name.empty() ? "" : "-") + std::string(button);
    game.LookAtScreen(name);
  }
  for (size_t page = 0; page < buttons.size(); ++page) {
    SCOPED_TRACE(fmt::format("the back key on the page opened by {}", *(buttons.end() - 1 - page)));
    game.LeaveByBack();
    Settle(game);
  }
  AwaitMenu(game);
}

TEST_F(BackKeyJourney, EveryWindowOfTheMenuBeyondTheFirstOnesIsLeftByTheBackKey) {
  Play(TrainedProfile().WithCoins(300).WithGems(40).WithLevel(4), [](Game& game) {
    AwaitMenu(game);
    OpenAndLeaveByBack(game, {"Armoury"});
    OpenAndLeaveByBack(game, {"Eggs"});
    OpenAndLeaveByBack(game, {"More"});
    OpenAndLeaveByBack(game, {"Balances/Shop"});
    OpenAndLeaveByBack(game, {"Reward box"});
    OpenAndLeaveByBack(game, {"Dock/Settings", "Touch controls"});
    OpenAndLeaveByBack(game, {"Dock/Settings", "GameOptions"});
    OpenAndLeaveByBack(game, {"Online", "Rooms"});
  });
}

TEST_F(BackKeyJourney, TheCampaignsLevelsALevelPlayedAndItsPauseAreLeftByTheBackKey) {
  Play(TrainedProfile().WithLevel(4), [](Game& game) {
    AwaitMenu(game);
    game.Tap("Campaign");
    game.WaitForScene("ChooseBox");
    Settle(game);
    game.Tap("Harvest Hollow");
    game.WaitForScene("ChooseLevel");
    Settle(game);
    game.LookAtScreen("levels");
    game.LeaveByBack();
    game.WaitForScene("ChooseBox");
    Settle(game);
    game.Tap("Harvest Hollow");
    game.WaitForScene("ChooseLevel");
    Settle(game);
    game.Tap("Farmyard");
    game.WaitForScene("Farmyard");
    Settle(game);
    // The back key pauses the level; on the pause window it plays on.
    game.LeaveByBack();
    Settle(game);
    game.LookAtScreen("paused");
    game.LeaveByBack();
  });
}

TEST_F(BackKeyJourney, AnOnlineMatchTheHangoutAndTheArenaAreLeftByTheBackKey) {
  Play(TrainedProfile().WithLevel(4), [](Game& game) {
    AwaitMenu(game);
    game.Tap("Online");
    game.WaitForScene("Connect");
    Settle(game);
    game.Tap("QuickPlay");
    game.WaitUntil("the match", [&] { return game.Scene() != "Connect" && game.CanTap("Play"); }, 60);
    game.LookAtScreen("before-play");
    game.Tap("Play");
    Settle(game);
    // In the match the back key pauses; on the pause window it plays on.
    game.LeaveByBack();
    Settle(game);
    game.LookAtScreen("paused");
    game.LeaveByBack();
    Settle(game);
    game.Back();
    Settle(game);
    game.Tap("Leave match");
    AwaitMenu(game);
    game.Tap("Online");
    game.WaitForScene("Connect");
    Settle(game);
    game.Tap("Hangout");
    game.WaitForScene("PeacefulConnect", 30);
    Settle(game);
    game.LookAtScreen("hangout");
    game.LeaveByBack();
  });
  Play(TrainedProfile().WithLevel(4), [](Game& game) {
    AwaitMenu(game);
    game.Tap("Arena");
    game.WaitUntil("the arena", [&] { return game.Scene().starts_with("Arena") && !SceneManager::IsLoading(); }, 60);
    Settle(game);
    game.LeaveByBack();
    Settle(game);
    game.LookAtScreen("paused");
    game.LeaveByBack();
  });
}

}  // namespace
}  // namespace quenzo

namespace quenzo {
namespace {

// The back key at the table between two matches leaves at once for the rooms, where its Rooms button leads: the
// table goes with the next frames, and what comes on the way (the loading screen, the rooms' cover while their maps
// load) never says that a match is being found, which nobody asked for; the cover says what it waits for.
TEST_F(BackKeyJourney, TheTableBetweenMatchesIsLeftAtOnceForTheRooms) {
  Play(TrainedProfile().WithLevel(4).Drawn(), [](Game& game) {
    AwaitMenu(game);
    game.Tap("Online");
    game.WaitForScene("Connect");
    Settle(game);
    game.Tap("QuickPlay");
    game.WaitUntil("the match", [&] { return game.Scene() != "Connect" && game.CanTap("Play"); }, 60);
    game.Tap("Play");
    Settle(game);
    EndTheMatchIn(game, 2);
    game.WaitUntil("the result's Continue", [&] { return game.CanTap("Continue"); }, 30);
    game.Tap("Continue");
    game.WaitUntil("the table's way to the rooms", [&] { return game.CanTap("Table/Leave"); }, 10);
    game.Wait(1);
    game.LookAtScreen("the table between matches");
    ASSERT_TRUE(game.Sees("Rooms"));
    game.Back();
    bool coverSeen = false;
    for (int frame = 0; frame < 10 * 30 && !game.CanTap("QuickPlay"); ++frame) {
      game.Step();
      if (frame == 5) EXPECT_FALSE(game.CanTap("Table/Leave")) << "the table still stands a few frames after the key";
      if (game.Sees("Finding a match")) {
        game.LookAtScreen("on the way to the rooms");
        FAIL() << "on the way from the table to the rooms, the screen says \"Finding a match...\"";
      }
      if (!coverSeen && game.Sees("Loading the maps")) {
        coverSeen = true;
        game.LookAtScreen("the rooms' cover");
      }
    }
    EXPECT_EQ(game.Scene(), "Connect");
    EXPECT_TRUE(game.CanTap("QuickPlay")) << "the rooms' mode choice did not come within ten seconds";
    game.LookAtScreen("the rooms");
    // Quick play from there says that it finds one.
    game.Tap("QuickPlay");
    game.WaitToSee("Finding a match", 3);
    game.LookAtScreen("finding a match");
  });
}

}  // namespace
}  // namespace quenzo
