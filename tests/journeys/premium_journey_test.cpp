#include <fmt/format.h>

#include "game/core/definitions/progress_keys.h"
#include "game/items/registry/item_id_table.h"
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

  static void AwaitPremiumButton(Game& game) {
    game.WaitUntil("the premium button", [&] { return game.CanTap("Premium"); }, 5);
  }

  // What the premium button says under its crown, and which of its medals is drawn.
  static std::string Caption(Game& game) {
    for (const std::string_view caption : {"Premium/Label", "Premium/Running/TimeLeft"}) {
      const Ref<GameObject> label = game.Find(caption);
      if (label && label->activeInHierarchy()) return game.TextOf(caption);
    }
    return {};
  }
  static std::string Medal(Game& game) {
    std::string shown;
    for (const std::string_view tier : {"Tier1", "Tier2", "Tier3", "Tier4"}) {
      const Ref<GameObject> icon = game.Find(fmt::format("Premium/Running/{}", tier));
      if (icon && icon->activeInHierarchy()) shown += tier;
    }
    return shown;
  }

  static void OpenPremium(Game& game) {
    game.Tap("Premium");
    game.WaitUntil("the premium window", [] { return static_cast<bool>(PremiumWindow::get_Instance()); }, 5);
    game.Wait(0.5f);
  }
};

TEST_F(PremiumJourney, TheFirstDayIsFreeOnceAndAWeekCostsItsPriceAndQueues) {
  Play(TrainedProfile().WithLevel(3).WithGems(25), [](Game& game) {
    AwaitMenu(game);
    AwaitPremiumButton(game);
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

// The premium button is offered only past the second level; once the player takes the free day its caption gives way
// to the time left, which counts down as it runs, and a queued week turns it into the days left with their medal.
TEST_F(PremiumJourney, TheButtonShowsTheTimeLeftOfARunningPeriod) {
  Play(TrainedProfile().WithGems(25), [](Game& game) {
    AwaitMenu(game);
    game.WaitUntil(
        "the server's switch", [] { return Storage::GetInt(ProgressKeys::get_PremiumOfferEnabledKey()) == 1; }, 5);
    game.Wait(0.5f);
    EXPECT_FALSE(game.CanTap("Premium")) << "offered at level 1";
  });
  Play(TrainedProfile().WithLevel(3).WithGems(25), [](Game& game) {
    AwaitMenu(game);
    AwaitPremiumButton(game);
    EXPECT_EQ(Caption(game), "Premium");
    EXPECT_EQ(Medal(game), "");
    OpenPremium(game);
    game.Tap("Day");
    game.WaitUntil("the window to close", [] { return !PremiumWindow::get_Instance(); }, 5);
    // At once the button shows the time left of the day, never a day's count, then counts it down.
    for (int look = 0; look < 6; ++look) {
      game.Wait(0.2f);
      const std::string caption = Caption(game);
      EXPECT_TRUE(caption == "24:00:00" || caption.starts_with("23:59:"))
          << "at " << 0.2f * (look + 1) << " s: " << caption;
    }
    game.Wait(1.3f);
    const std::string first = Caption(game);
    EXPECT_TRUE(first.starts_with("23:59:")) << first;
    EXPECT_TRUE(game.Sees(first)) << first << " is not drawn";
    EXPECT_EQ(Medal(game), "Tier1") << "the medal of one or two days";
    game.Screenshot("premium_button_free_day");
    game.Wait(2);
    const std::string later = Caption(game);
    EXPECT_TRUE(later.starts_with("23:59:") && later < first) << first << " then " << later;

    OpenPremium(game);
    game.Tap("Week");
    game.Wait(1);
    game.Tap(game.CanTap("Yes") ? "Yes" : "OK");
    game.WaitUntil("the window to close", [] { return !PremiumWindow::get_Instance(); }, 5);
    game.Wait(1.5f);
    EXPECT_EQ(Caption(game), "Days: 8");
    EXPECT_TRUE(game.Sees("Days: 8"));
    EXPECT_EQ(Medal(game), "Tier3");
    game.Screenshot("premium_button_days_left");
    EXPECT_TRUE(game.CanTap("Premium"));
  });
}

// A pack bought in the bank while a week's period runs brings its amount times the week's bonus, rounded: the smallest
// coin pack of 15 brings 16 (15.75), the smallest gem pack of 9 still 9 (9.45).
TEST_F(PremiumJourney, APackBoughtDuringAWeekBringsTheWeeksBonus) {
  Play(TrainedProfile().WithLevel(3).WithCoins(40).WithGems(25), [](Game& game) {
    AwaitMenu(game);
    AwaitPremiumButton(game);
    OpenPremium(game);
    game.Tap("Week");
    game.Wait(1);
    game.Tap(game.CanTap("Yes") ? "Yes" : "OK");
    game.WaitUntil("the window to close", [] { return !PremiumWindow::get_Instance(); }, 5);
    ASSERT_EQ(PremiumAccount::GetRunningKind(), PremiumAccount::kWeek);

    ASSERT_EQ(ItemIdTable::GetCoinPackAmount(0), 15);
    game.Tap("Balances/Shop");
    game.WaitToSee("Test store: nothing is charged", 5);
    game.Tap("Coins");
    game.Wait(1);
    game.Tap("$0.99");
    game.WaitToSee("charges nothing", 5);
    game.Tap("Buy");
    game.WaitUntil("the coins", [&] { return game.Coins() != 40; }, 5);
    game.Wait(1);
    EXPECT_EQ(game.Coins(), 40 + 16);
    EXPECT_TRUE(game.Sees("56")) << "the bank's balance did not follow the purchase";
    game.Screenshot("premium_week_pack_bonus");

    ASSERT_EQ(ItemIdTable::GetGemPackAmount(0), 9);
    game.Tap("Gems");
    game.Wait(1);
    game.Tap("$0.99");
    game.WaitToSee("charges nothing", 5);
    game.Tap("Buy");
    game.WaitUntil("the gems", [&] { return game.Gems() != 5; }, 5);
    game.Wait(1);
    EXPECT_EQ(game.Gems(), 5 + 9);
  });
}

}  // namespace
}  // namespace quenzo
