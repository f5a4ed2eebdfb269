#include "game/menus/main/main_menu_controller.h"
#include "game/progression/premium/premium_account.h"
#include "game/progression/premium/premium_window.h"
#include "game/storage/storage.h"
#include "support/journey.h"

namespace quenzo {
namespace {

class PremiumJourney : public Journey {
 protected:
  static void AwaitMenu(Game& game) {
    game.WaitForScene("MainMenu");
    game.WaitUntil("the menu", [] { return MainMenuController::instance && !MainMenuController::startupBusy; });
    game.Wait(0.5f);
  }

  static void OpenPremium(Game& game) {
    game.Tap("Premium");
    game.WaitUntil("the premium window", [] { return static_cast<bool>(PremiumWindow::get_Instance()); }, 5);
    game.Wait(0.5f);
  }
};

TEST_F(PremiumJourney, TheFirstDayIsFreeOnceAndAWeekCostsItsPriceAndQueues) {
  Play(TrainedProfile().WithGems(25), [](Game& game) {
    AwaitMenu(game);
    OpenPremium(game);
    game.Screenshot("premium_window_free");
    game.Tap("Day");
    game.WaitUntil("the window to close", [] { return !PremiumWindow::get_Instance(); }, 5);
    EXPECT_TRUE(PremiumAccount::get_Instance()->get_IsActive());
    EXPECT_FALSE(PremiumWindow::FirstFreeAvailable());
    EXPECT_EQ(game.Gems(), 25);

    OpenPremium(game);
    game.Screenshot("premium_window_prices");
    game.Tap("Week");
    game.Wait(1);
    game.Screenshot("premium_window_confirm");
    game.Tap(game.CanTap("Yes") ? "Yes" : "OK");
    game.WaitUntil("the window to close", [] { return !PremiumWindow::get_Instance(); }, 5);
    EXPECT_EQ(game.Gems(), 5);
    EXPECT_EQ(PremiumAccount::GetQueuedDays(), 7);
  });
}

}  // namespace
}  // namespace quenzo
