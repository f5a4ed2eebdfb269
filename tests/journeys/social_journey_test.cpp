#include "game/menus/main/main_menu_controller.h"
#include "game/online/friends/friends_window.h"
#include "game/online/services/online_services.h"
#include "support/journey.h"

namespace quenzo {
namespace {

class SocialJourney : public Journey {
 protected:
  static void AwaitMenu(Game& game) {
    game.WaitForScene("MainMenu");
    game.WaitUntil("the menu", [] { return MainMenuController::instance && !MainMenuController::startupBusy; });
    game.Wait(0.5f);
  }

  static void OpenFriends(Game& game) {
    AwaitMenu(game);
    game.Tap("Friends");
    game.WaitForScene("Friends");
    game.WaitUntil("the window", [] { return static_cast<bool>(FriendsWindow::Instance); });
    game.Wait(1);
  }
};

TEST_F(SocialJourney, TheFriendsScreenOpensEmptyAndLeadsBackToTheMenu) {
  Play(TrainedProfile(), [](Game& game) {
    game.WaitUntil("the sign-in", [] { return OnlineServices::onlineEnabled; });
    OpenFriends(game);
    game.WaitToSee("No friends yet");
    game.Screenshot("friends_empty");
    game.Tap("Find players");
    game.Wait(0.5f);
    game.Screenshot("friends_find_empty");
    game.Tap("Requests");
    game.WaitToSee("Nobody has asked");
    game.Back();
    game.WaitForScene("MainMenu");
  });
}

TEST_F(SocialJourney, WithTheServerDownTheFriendsScreenSaysSoAndCanBeLeft) {
  server.Stop();
  Play(TrainedProfile(), [](Game& game) {
    OpenFriends(game);
    game.WaitToSee("The server cannot be reached");
    game.Screenshot("friends_offline");
    game.Tap("Frame/Close");
    game.WaitForScene("MainMenu");
  });
}

}  // namespace
}  // namespace quenzo
