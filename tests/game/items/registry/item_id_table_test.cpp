/*
 * Checks how a tag is turned into a price: how prices in two currencies compare, what the built-in
 * tables give for each kind of item, and how the server's settings and pack overrides replace
 * those values. The overrides are written to static tables that the lookups read, so the lines
 * within a check build on one another.
 */
#include "game/items/registry/item_id_table.h"

#include <gtest/gtest.h>

#include "game/items/registry/item_registry.h"
#include "game/items/registry/listed_price.h"
#include "game/items/wear/item_category_table.h"
#include "game/menus/widgets/unlock_kinds.h"
#include "game/online/config/remote_settings.h"
#include "support/log_watch.h"

namespace quenzo {
namespace {

// Category, chain and level all count from 0; at() makes an index the table lacks throw instead of
// reading past its end.
const std::string& Worn(int category, int chain, int level) {
  return ItemCategoryTable::chainsByCategory().at(category).at(chain).at(level);
}

TEST(ItemPrice, WeighsAGemAtOnePointSevenCoins) {
  // 100 gems weigh as much as 170 coins. Across currencies the result is just a sign, while two
  // prices in coins give their difference, 50 below.
  EXPECT_EQ(ItemPrice::Gems(100).CompareTo(ItemPrice::Coins(169)), 1);
  EXPECT_EQ(ItemPrice::Gems(100).CompareTo(ItemPrice::Coins(170)), 0);
  EXPECT_EQ(ItemPrice::Coins(171).CompareTo(ItemPrice::Gems(100)), 1);
  EXPECT_EQ(ItemPrice::Coins(200).CompareTo(ItemPrice::Coins(150)), 50);
  // Even a price of 0 coins ranks above an empty one.
  EXPECT_EQ(ItemPrice::Coins(0).CompareTo({}), 1);
}

TEST(ItemIdTable, PricesEachKindOfItemInItsCurrency) {
  const std::pair<std::string, std::optional<ItemPrice>> cases[] = {
      {Worn(ItemCategory::kCape, 0, 0), ItemPrice::Coins(75)},
      {Worn(ItemCategory::kCape, 1, 0), ItemPrice::Gems(60)},
      {Worn(ItemCategory::kMask, 0, 0), ItemPrice::Gems(40)},
      {Worn(ItemCategory::kMask, 6, 0), ItemPrice::Coins(65)},
      {Worn(ItemCategory::kBoots, 6, 0), ItemPrice::Coins(120)},
      {Worn(ItemCategory::kArmour, 0, 2), ItemPrice::Coins(70)},
      {Worn(ItemCategory::kArmour, 2, 0), ItemPrice::Gems(3)},
      {"gear_grenade_2", ItemPrice::Coins(3)},
      {"gear_cloak_2", ItemPrice::Gems(3)},
      {"gear_cloak_up2", ItemPrice::Coins(1)},
      {"gear_music_box_0", ItemPrice::Coins(3)},
      {"Month", ItemPrice::Gems(60)},
      {ItemIdTable::kShopEggId, ItemPrice::Default()},
      {*UnlockKinds::GetStorageKey(UnlockKind::Heroes), ItemPrice::Gems(40)},
      {"nonsense", {}},
  };
  for (const auto& [tag, price] : cases) {
    // An unknown tag gives no price at all, which is not the same as the default price that the
    // shop egg gets.
    EXPECT_EQ(ItemIdTable::GetPriceOfTag(tag), price) << tag;
  }
  // Adding or removing a row in either table means changing its count here.
  EXPECT_EQ(ItemIdTable::amountTable().size(), 175);
  EXPECT_EQ(ItemIdTable::fixedPrices().size(), 24);
}

TEST(ItemIdTable, TheServersPricesComeFirst) {
  const ItemRecord& weapon = *ItemRegistry::GetById(44);
  const auto price = [&] { return ItemRegistry::GetPrice(weapon.AltKey, ItemCategory::kPrimary); };
  EXPECT_EQ(price(), ItemPrice::Default());
  // The weapon has three sources, tried from the last to the first: the default, the list under
  // its PrefabName, and the single price under its AltKey, which wins even while the list is still
  // set.
  RemoteSettings::ItemPriceLists[weapon.PrefabName] = {ItemPrice::Coins(80), ItemPrice::Coins(80)};
  EXPECT_EQ(price(), ItemPrice::Coins(80));
  RemoteSettings::Prices[weapon.AltKey] = ItemPrice::Gems(9);
  EXPECT_EQ(price(), ItemPrice::Gems(9));

  const ItemPrice list[] = {ItemPrice::Coins(80), ItemPrice::Coins(40)};
  EXPECT_EQ(ListedPrice(list, "first", "first"), list[0]);
  EXPECT_EQ(ListedPrice(list, "second", "first"), list[1]);
  const ExpectedErrors tooShort("too short for second");
  // A list with one price has none for the second tag: the default price is returned and an error
  // reported.
  EXPECT_EQ(ListedPrice(std::span(list, 1), "second", "first"), ItemPrice::Default());
}

TEST(ItemIdTable, AnOverrideChangesOnlyTheRowOfItsPrice) {
  // A row is found by its price in cents; 5 matches none, so the amounts stay as they were.
  ItemIdTable::ApplyPackOverride(1, 5, 5, 0, 0);
  EXPECT_EQ(ItemIdTable::get_CoinPackAmounts(), ItemIdTable::coinPackDefaults);
  ItemIdTable::ApplyPackOverride(ItemIdTable::coinPackCents[2], 100, 60, 0, 0);
  // The price of row 2 was given, so that row takes 100 coins and 60 gems.
  EXPECT_EQ(ItemIdTable::get_CoinPackAmounts()[2], 100);
  EXPECT_EQ(ItemIdTable::get_GemPackAmounts()[2], 60);
}

}  // namespace
}  // namespace quenzo
