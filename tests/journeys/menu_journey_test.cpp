#include "game/core/definitions/global_definitions.h"
#include "game/menus/main/main_menu_controller.h"
#include "game/menus/shop/currency_shop.h"
#include "support/journey.h"

namespace quenzo {
namespace {

class MenuJourney : public Journey {
 protected:
  const TestProfile profile = TrainedProfile().WithCoins(40).WithGems(12);
};

TEST_F(MenuJourney, TheMenuStandsReady) {
  Play(profile, [](Game& game) {
    game.WaitForScene("MainMenu");
    game.WaitUntil("the menu", [] { return !MainMenuController::startupBusy; });
    game.Wait(1);
    game.Screenshot("menu_home");
    EXPECT_TRUE(game.Sees("Online"));
  });
}

}  // namespace
}  // namespace quenzo
