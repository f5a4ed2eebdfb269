#include "game/items/inventory/item_manager.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/base/mathf.h"
#include "engine/scene/frame_loop.h"
#include "game/core/definitions/gems_key.h"
#include "game/items/inventory/chain_ownership.h"
#include "game/items/inventory/fixed_weapons.h"
#include "game/items/inventory/item_resources.h"
#include "game/items/inventory/load_set_membership.h"
#include "game/items/inventory/personal_discounts.h"
#include "game/items/offers/item_lists.h"
#include "game/items/registry/item_id_table.h"
#include "game/items/registry/item_registry.h"
#include "game/items/registry/item_tag_table.h"
#include "game/items/registry/upgrade_chains.h"
#include "game/items/tables/entry_record.h"
#include "game/items/weapons/arsenal.h"
#include "game/items/weapons/weapon_names.h"
#include "game/items/wear/item_category.h"
#include "game/items/wear/item_category_table.h"
#include "game/match/state/match_type.h"
#include "game/match/state/mode_flags.h"
#include "game/menus/armoury/item_prices.h"
#include "game/menus/shop/currency_shop_view.h"
#include "game/online/config/remote_config.h"
#include "game/progression/rating/match_rating.h"
#include "game/startup/training_state.h"
#include "game/storage/storage.h"

namespace quenzo {
namespace {

// A match waits for the loads to finish, so a load that stops part way, as when its object goes, must not hold it up.
TEST(ItemManager, ALoadStoppedPartWayHoldsUpNothing) {
  const Ref<ItemManager> items = GameObject::Create("Items")->AddComponent<ItemManager>();
  // The first load reads every weapon, a few a frame, so it is still under way after its first step.
  items->StartCoroutine(&ItemManager::LoadItemsRoutine, WeaponSet::kStandard, false);
  ASSERT_EQ(items->pendingLoads, 1);
  ASSERT_TRUE(items->isLoading);

  items->StopAllCoroutines();
  EXPECT_EQ(items->pendingLoads, 0);
  EXPECT_FALSE(items->isLoading);
}

// Bought weapons are owned up to the highest one bought, whatever lies below; worn items up to the first gap. Both
// chains here have their first and third members owned and not their second.
TEST(ItemManager, AWeaponChainIsOwnedToItsTopAndAWornChainToItsFirstGap) {
  const ItemManager::Tags& weapons = *UpgradeChains::FindUpgradeChain("copper_carbine");
  const ItemManager::Tags& armour = ItemCategoryTable::chainsByCategory().at(ItemCategory::kArmour).front();
  ASSERT_EQ(weapons.size(), 3u);
  ASSERT_GE(armour.size(), 3u);
  for (const int member : {0, 2}) {
    Storage::SetInt(ItemRegistry::GetStorageKeyOfTag(weapons[member]), 1, true);
    Storage::SetInt(armour[member], 1, true);
  }
  for (const std::string& member : weapons) {
    EXPECT_EQ(ChainOwnership::LastOwnedInChainOrSpecial(member), weapons[2]);
    EXPECT_EQ(ChainOwnership::NextInChain(member), weapons[2]) << "the last member stays the next";
    EXPECT_TRUE(ChainOwnership::IsChainComplete(member));
  }
  EXPECT_EQ(ChainOwnership::LastOwnedInChainOrSpecial(armour[2]), armour[0]);
  EXPECT_EQ(ChainOwnership::NextInChain(armour[2]), armour[1]);

  // A bought weapon's flag counts only as 1, a worn item's as anything but 0.
  Storage::SetInt(ItemRegistry::GetStorageKeyOfTag(weapons[2]), 2, true);
  Storage::SetInt(armour[1], 2, true);
  EXPECT_EQ(ChainOwnership::LastOwnedInChainOrSpecial(weapons[1]), weapons[0]);
  EXPECT_EQ(ChainOwnership::NextInChain(weapons[1]), weapons[1]);
  EXPECT_EQ(ChainOwnership::LastOwnedInChainOrSpecial(armour[0]), armour[2]);
}

// The weapons carried without being bought, by the kind of match. The campaign lets in four of the defaults only once
// they are found, and its finds only there; the campaign's prize, once found, goes everywhere but last player standing.
TEST(ItemManager, WhatEachKindOfMatchLetsAPlayerCarryFree) {
  TrainingState::MarkTrainingFinished();
  const std::string find = ItemTagTable::CampaignFinds().front();
  const std::vector<std::string> names = {FixedWeapons::DefaultPrimaryName(),
                                          FixedWeapons::DefaultSniperName(),
                                          FixedWeapons::DefaultBackupName(),
                                          FixedWeapons::DefaultMeleeName(),
                                          FixedWeapons::CampaignPrimaryName(),
                                          FixedWeapons::fallbackWeaponName(),
                                          find,
                                          FixedWeapons::CampaignPrizeName()};
  // The first default primary and the prize have been found, with one of the finds; the default sniper has not.
  const std::vector<std::string> found = {FixedWeapons::DefaultPrimaryName(), FixedWeapons::CampaignPrizeName(), find};
  struct Case {
    const char* match;
    bool online, lastStanding, arena;
    int setId;
    std::vector<bool> carried;  // In the order of `names`.
  };
  const Case cases[] = {
      {"online", true, false, false, WeaponSet::kStandard, {1, 1, 1, 1, 1, 0, 0, 1}},
      {"a peaceful map", true, false, false, WeaponSet::kPeaceful, {1, 1, 1, 1, 1, 1, 0, 1}},
      {"last player standing", true, true, false, WeaponSet::kStandard, {0, 0, 0, 1, 0, 0, 0, 0}},
      {"the campaign", false, false, false, WeaponSet::kStandard, {1, 0, 1, 1, 1, 0, 1, 1}},
      {"the arena", false, false, true, WeaponSet::kStandard, {1, 1, 1, 1, 1, 0, 0, 1}},
  };
  for (const Case& match : cases) {
    MatchType::Current().IsMultiplayer = match.online;
    ModeFlags::Current().isLastStanding = match.lastStanding;
    MatchType::Current().InOfflineArena = match.arena;
    for (size_t index = 0; index < names.size(); ++index) {
      const Ref<GameObject> prefab = Resources::Load<GameObject>(ItemResources::BuildResourcePath(names[index]));
      ASSERT_TRUE(prefab) << names[index];
      EXPECT_EQ(LoadSetMembership::IsPrefabInLoadSet(prefab, found, match.setId), match.carried[index])
          << names[index] << " in " << match.match;
    }
  }
}

// The manager as the game starts it: its first load, a routine of its own, run a frame at a time.
Ref<ItemManager> StartItemManager() {
  const Ref<ItemManager> items = GameObject::Create("Items")->AddComponent<ItemManager>();
  for (int frame = 0; frame < 1000 && !items->get_LoadSynchronously(); ++frame) {
    FrameLoop::Step();
  }
  return items;
}

std::vector<std::string> NamesOf(const ItemManager::Entries& entries) {
  std::vector<std::string> names;
  for (const ItemManager::Entry& entry : entries) {
    names.push_back(entry->weapon->name());
  }
  return names;
}

std::vector<std::string> NamesOf(const ItemManager::Prefabs& prefabs) {
  std::vector<std::string> names;
  for (const Ref<GameObject>& prefab : prefabs) {
    names.push_back(prefab->name());
  }
  return names;
}

// Start-up reads only the weapons that the set hands out free, and takes the owned ones and the loadout by their
// tags; behind the menu the rest are read over several frames, and then everything is listed as a whole load lists it.
TEST(ItemManager, StartUpReadsTheCarriedWeaponsAndTheRestAreReadBehindTheMenu) {
  TrainingState::MarkTrainingFinished();
  Storage::SetInt(ItemRegistry::GetStorageKeyOfTag("copper_carbine"), 1, true);
  const Ref<ItemManager> items = StartItemManager();
  ASSERT_TRUE(items->get_LoadSynchronously());
  ASSERT_TRUE(items->get_WeaponsLeftUnread());
  const std::vector<std::string> owned = NamesOf(items->ownedWeapons);
  const std::vector<std::string> slots = NamesOf(items->weaponSlots);
  const size_t readFirst = items->loadedPrefabs.size();
  EXPECT_TRUE(std::ranges::count(owned, ItemRegistry::GetByTag("copper_carbine")->PrefabName)) << "an owned weapon";

  int listings = 0;
  const Subscription subscription = ItemManager::restOfWeaponsListed.Add([&] { ++listings; });
  items->LoadRemainingPrefabsBehind();
  int frames = 0;
  for (; frames < 1000 && items->get_WeaponsLeftUnread(); ++frames) {
    FrameLoop::Step();
  }
  ItemManager::restOfWeaponsListed.Remove(subscription);
  EXPECT_FALSE(items->get_WeaponsLeftUnread());
  EXPECT_GT(frames, 1) << "a few milliseconds a frame";
  EXPECT_EQ(listings, 1);
  const std::vector<std::string> loaded = NamesOf(items->loadedPrefabs);
  std::vector<std::vector<std::string>> shown;
  std::ranges::transform(items->menuLists.menuPrefabsShown, std::back_inserter(shown),
                         [](const auto& list) { return NamesOf(list); });
  EXPECT_GT(loaded.size(), readFirst * 3);

  items->LoadItemsRoutine(WeaponSet::kStandard, false).RunToEnd();
  EXPECT_EQ(NamesOf(items->ownedWeapons), owned);
  EXPECT_EQ(NamesOf(items->weaponSlots), slots);
  EXPECT_EQ(NamesOf(items->loadedPrefabs), loaded);
  std::vector<std::vector<std::string>> shownByAWholeLoad;
  std::ranges::transform(items->menuLists.menuPrefabsShown, std::back_inserter(shownByAWholeLoad),
                         [](const auto& list) { return NamesOf(list); });
  EXPECT_EQ(shownByAWholeLoad, shown);
}

// What needs every weapon before the menu has had them read reads them at once: the offers, the armoury's lists.
TEST(ItemManager, WhatNeedsEveryWeaponHasTheRestReadAtOnce) {
  TrainingState::MarkTrainingFinished();
  const Ref<ItemManager> items = StartItemManager();
  ASSERT_TRUE(items->get_WeaponsLeftUnread());
  const size_t readFirst = items->loadedPrefabs.size();
  ItemLists::OfferableTags({"copper_carbine"}, false, false, false, false);
  EXPECT_FALSE(items->get_WeaponsLeftUnread());
  EXPECT_GT(items->loadedPrefabs.size(), readFirst * 3);
}

// The usual discount stays while the player, with the shop's first pack, would have at least what it takes off the
// price (at 30 %, 300 of 1000); below that the discount grows to bring the price just under what the player would
// have, by 70 % at most.
TEST(ItemManager, ADiscountGrowsOnlyWhenThePlayerWouldHaveLessThanTheUsualDiscountTakesOff) {
  RemoteConfig::Instance = GameObject::Create("Config")->AddComponent<RemoteConfig>();
  const Ref<PersonalDiscounts> discounts = GameObject::Create("Items")->AddComponent<PersonalDiscounts>();
  const int usualBefore = MatchRating::get_Instance().itemSetting;
  MatchRating::get_Instance().itemSetting = 30;
  const WeaponDesign& dearest =
      std::ranges::max(Arsenal::Weapons(), {}, [](const WeaponDesign& weapon) { return weapon.price.get_Amount(); });
  const std::string& tag = dearest.tag;
  const std::string currency = ItemRegistry::GetByTag(tag)->GetPrice().get_Currency();
  const bool second = currency == GemsCurrency::GemsKey;
  const int price = ItemPrices::GetItemPrice(tag, ItemRegistry::GetCategory(tag), false, false, false).get_Amount();
  const int threshold = ItemPrices::GetScaledPrice(tag);
  EXPECT_EQ(threshold, Mathf::RoundToInt(static_cast<float>(price) * 0.3f));
  // The value of the first pack that the currency shop lists for the price's currency.
  const std::vector<EntryRecord> packs =
      second ? CurrencyShopView::BuildGemPacks() : CurrencyShopView::BuildCoinPacks();
  ASSERT_FALSE(packs.empty());
  const int first = packs.front().index;
  const int pack = second ? ItemIdTable::GetGemPackAmount(first) : ItemIdTable::GetCoinPackAmount(first);
  ASSERT_LT(pack, threshold) << "the first pack alone reaches the usual discount";

  struct Case {
    int reachable, percent;
  };
  for (const Case& c :
       {Case{price, 30}, Case{price / 2, 30}, Case{threshold, 30}, Case{threshold - 1, 70}, Case{pack, 70}}) {
    Storage::SetInt(currency, c.reachable - pack);
    discounts->ComputeDiscount(tag);
    EXPECT_EQ(discounts->GetDiscount(tag), c.percent) << c.reachable << " of " << price << " " << currency;
  }
  MatchRating::get_Instance().itemSetting = usualBefore;
}

}  // namespace
}  // namespace quenzo
