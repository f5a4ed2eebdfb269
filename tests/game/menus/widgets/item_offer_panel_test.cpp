/*
 * Opens the offer panel prefab on a screen and checks its two forms: an offer that can be bought
 * at a discount, and a reward that shows no price. The fixture puts the discount into RemoteConfig
 * before a panel exists, and Open then sets the item, calls Setup and runs one frame. Purchases
 * are judged by what Storage holds afterwards and by whether the panel still exists. The last test
 * covers the rounding of the refresh time by itself.
 */
#include "game/menus/widgets/item_offer_panel.h"

#include <gtest/gtest.h>

#include "engine/render/display.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/resources.h"
#include "engine/ui/ui_label.h"
#include "game/core/definitions/coins_key.h"
#include "game/items/inventory/chain_ownership.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/registry/item_registry.h"
#include "game/menus/armoury/item_grants.h"
#include "game/menus/armoury/item_prices.h"
#include "game/online/config/remote_config.h"
#include "game/storage/storage.h"
#include "support/test_folders.h"
#include "support/test_world.h"
#include "support/ui_hands.h"

namespace quenzo {
namespace {

// The real panel, offering a piece of armour for sale at 30 % off.
class ItemOfferPanelTest : public testing::Test {
 protected:
  // The discount is entered under two keys, the tag itself and the member of its chain that is
  // next to be had, since the price of a chained item may be looked up under that member.
  ItemOfferPanelTest() {
    RemoteConfig::Instance = GameObject::Create("Config")->AddComponent<RemoteConfig>();
    tag = ItemGrants::kStarterPlate;
    RemoteConfig::Instance->itemValues[tag] = {30};
    RemoteConfig::Instance->itemValues[ChainOwnership::NextInChainOrGranted(tag)] = {30};  // The member on sale.
  }

  // On a screen of its own, as the hub shows it.
  Ref<ItemOfferPanel> Open(bool offer) {
    Display::Resize(1366, 768);
    const Ref<GameObject> screen = SpawnObject(R"(
name: Screen
prefab: ui/theme/screen
children: [{name: Panel, prefab: menus/widgets/item_offer_panel}]
)");
    const Ref<ItemOfferPanel> panel = screen->GetComponentInChildren<ItemOfferPanel>();
    // The item has to be known before Setup fills in the window for it.
    panel->SetItem(tag);
    panel->Setup(offer);
    FrameLoop::Step();
    return panel;
  }

  static bool Shown(const Ref<ItemOfferPanel>& panel, std::string_view path) {
    // Counts the parents as well, so a child of a hidden group is reported as hidden even if its
    // own flag is on.
    return panel->transform()->Find(path)->gameObject()->activeInHierarchy();
  }
  static std::string Text(const Ref<ItemOfferPanel>& panel, std::string_view path) {
    // Passing true lets the search find labels on inactive objects too.
    return panel->transform()->Find(path)->GetComponentInChildren<UILabel>(true)->text();
  }

  std::string tag;
};

TEST_F(ItemOfferPanelTest, BuyingChargesTheOfferPriceGrantsTheItemAndCloses) {
  // The two calls differ in the fourth argument alone: true gives the price with the offer
  // applied, false the price without it.
  const int now = ItemPrices::GetItemPrice(tag, ItemRegistry::GetCategory(tag), false, true, false).get_Amount();
  const int was = ItemPrices::GetItemPrice(tag, ItemRegistry::GetCategory(tag), false, false, false).get_Amount();
  ASSERT_LT(now, was) << "the offer is at a discount";
  // Exactly 30 coins must be left after buying, which shows that the offer price was charged and
  // not the full one.
  Storage::SetInt(CoinsCurrency::CoinsKey, now + 30);
  SpawnObject("prefab: menus/shop/currency_shop");  // The shop that the menu keeps for the rest of the game.
  FrameLoop::Step();
  const Ref<ItemOfferPanel> panel = Open(true);
  EXPECT_TRUE(Shown(panel, "Window/Body/Prices/CoinsNow"));
  EXPECT_FALSE(Shown(panel, "Window/Body/Prices/GemsNow"));
  EXPECT_EQ(Text(panel, "Window/Body/Prices/CoinsNow"), std::to_string(now));
  EXPECT_EQ(Text(panel, "Window/Body/Prices/CoinsWas/Price"), std::to_string(was));
  EXPECT_NE(Text(panel, "Window/Body/Refresh").find("30%"), std::string::npos);
  EXPECT_EQ(Text(panel, "Window/Body/Name"), ItemRegistry::GetDisplayNameOfTag(tag));
  EXPECT_FALSE(Shown(panel, "Window/Body/Reward/Take"));

  // Gives the panel time to settle before the picture is taken and the button is tapped.
  FrameLoop::StepFor(0.3f);
  Display::SaveScreenshot(TestFolders::Screenshot("item_offer_panel"));
  Hands::Tap(panel->transform()->Find("Window/Body/Buy")->gameObject());
  FrameLoop::StepFor(0.2f);
  EXPECT_EQ(Storage::GetInt(CoinsCurrency::CoinsKey), 30);
  EXPECT_EQ(Storage::GetInt(tag), 1);
  // The Ref turns false once the panel's object has been destroyed.
  EXPECT_FALSE(panel);
}

TEST_F(ItemOfferPanelTest, AShortBalanceBuysNothingAndKeepsThePanel) {
  const int now = ItemPrices::GetItemPrice(tag, ItemRegistry::GetCategory(tag), false, true, false).get_Amount();
  // One coin short is the nearest case that must fail; balance, item count and panel all stay as
  // they were.
  Storage::SetInt(CoinsCurrency::CoinsKey, now - 1);
  const Ref<ItemOfferPanel> panel = Open(true);
  panel->OnBuyClicked();
  FrameLoop::Step();
  EXPECT_EQ(Storage::GetInt(CoinsCurrency::CoinsKey), now - 1);
  EXPECT_EQ(Storage::GetInt(tag), 0);
  EXPECT_TRUE(panel);
}

TEST_F(ItemOfferPanelTest, ARewardShowsNoPriceAndIsHandedOutOnlyWhenClosed) {
  const Ref<ItemOfferPanel> panel = Open(false);
  EXPECT_FALSE(Shown(panel, "Window/Body/Prices/CoinsNow"));
  EXPECT_FALSE(Shown(panel, "Window/Body/Buy"));
  EXPECT_TRUE(Shown(panel, "Window/Body/Reward/Take"));
  EXPECT_NE(Text(panel, "Window/Body/Reward/Tier").find("tier"), std::string::npos);
  EXPECT_FALSE(Shown(panel, "Window/Body/Refresh"));
  panel->OnBuyClicked();  // Not for sale.
  EXPECT_TRUE(panel);
  // Going back is what closes a reward; the buy handler above left it open.
  panel->OnBack();
  FrameLoop::Step();
  EXPECT_FALSE(panel);
}

TEST(ItemOfferPanel, RefreshMinutesRoundHalvesToEven) {
  // 90 s is 1.5 minutes and 150 s is 2.5, and both give 2; 210 s is 3.5 and gives 4. Rounding
  // halves up would turn 150 s into 3.
  const std::pair<float, int> cases[] = {{90, 2}, {150, 2}, {210, 4}, {60, 1}, {0, 0}};
  for (const auto& [seconds, minutes] : cases)
    EXPECT_EQ(ItemOfferPanel::RefreshMinutes(seconds), minutes) << seconds;
}

}  // namespace
}  // namespace quenzo
