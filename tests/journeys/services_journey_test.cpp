#include <sstream>

#include "engine/base/files.h"
#include "engine/device/ad_kit.h"
#include "engine/device/analytics_log.h"
#include "engine/device/social.h"
#include "game/core/json/json.h"
#include "game/menus/main/main_menu_controller.h"
#include "game/menus/shop/currency_shop.h"
#include "game/services/achievements/achievements_service.h"
#include "game/services/ads/ad_scheduler.h"
#include "support/journey.h"

namespace quenzo {
namespace {

constexpr char kOffer[] = "+1 Coins";

class ServicesJourney : public Journey {
 protected:
  const TestProfile profile = TrainedProfile().WithCoins(40).WithGems(12);
};

void AwaitMenu(Game& game) {
  game.WaitForScene("MainMenu");
  game.WaitUntil("the menu", [] { return MainMenuController::instance && !MainMenuController::startupBusy; });
  game.Wait(0.5f);
}

void OpenShop(Game& game) {
  game.Tap("Balances/Shop");
  game.WaitUntil("the shop", [] { return CurrencyShop::get_Instance()->IsWindowOpen(); }, 5);
}

// Watches one video from the shop's offer, to the end or not.
void WatchVideo(Game& game, bool toTheEnd, const char* shot = nullptr) {
  game.Tap(kOffer, 10);
  game.WaitToSee("local stand-in of the ad service", 5);
  if (shot) game.Screenshot(shot);
  game.Tap(toTheEnd ? "Watch it all" : "Close early");
  game.WaitUntil("the video to end", [] {
    return AdScheduler::IsIdleOrMissing() || !AdScheduler::get_Instance()->IsState<VideoShowingState>();
  });
  game.Wait(1);
}

TEST_F(ServicesJourney, ThreeVideosADayPayOneCoinEachAndAVideoClosedEarlyPaysNothing) {
  Play(profile, [](Game& game) {
    AwaitMenu(game);
    OpenShop(game);
    game.Screenshot("services_shop_video_offer");
    WatchVideo(game, false, "services_video_dialog");
    EXPECT_EQ(game.Coins(), 40);
    WatchVideo(game, true);
    game.WaitUntil("the first reward", [&] { return game.Coins() == 41; }, 5);
    // The second unlocks an hour after the first.
    EXPECT_FALSE(game.CanTap(kOffer));
    EXPECT_TRUE(AdScheduler::get_Instance()->IsState<VideoWaitingState>());
  });
  PassTime(3600);
  Play(profile, [](Game& game) {
    AwaitMenu(game);
    OpenShop(game);
    WatchVideo(game, true);
    game.WaitUntil("the second reward", [&] { return game.Coins() == 42; }, 5);
  });
  PassTime(2 * 3600);
  Play(profile, [](Game& game) {
    AwaitMenu(game);
    OpenShop(game);
    WatchVideo(game, true);
    game.WaitUntil("the third reward", [&] { return game.Coins() == 43; }, 5);
    EXPECT_TRUE(AdScheduler::get_Instance()->IsState<VideoExhaustedState>());
    EXPECT_FALSE(game.CanTap(kOffer));
    EXPECT_EQ(AdKit::ShownCount(AdFormat::RewardedVideo), 1);
  });
}

TEST_F(ServicesJourney, TheMenuSignsInToTheGameServiceAndCountsItsStartsTowardsAnAchievement) {
  Play(profile, [](Game& game) {
    AwaitMenu(game);
    game.WaitUntil("the sign-in", [] { return Social::localUser().authenticated; }, 5);
    game.Wait(3);
    AchievementsService::ShowAchievementsIfAuthenticated();
    game.WaitToSee("Regular: start the game five times: 20%", 5);
    game.Wait(1);
    game.Screenshot("services_achievements");
    game.Tap("Close");
  });
  Play(profile, [](Game& game) {
    AwaitMenu(game);
    game.Wait(3);
    AchievementsService::ShowAchievementsIfAuthenticated();
    game.WaitToSee("Regular: start the game five times: 40%", 5);
  });
}

}  // namespace
}  // namespace quenzo
