#include "game/items/inventory/item_manager.h"

#include <gtest/gtest.h>

#include "game/items/registry/item_registry.h"
#include "game/items/registry/upgrade_chains.h"
#include "game/items/weapons/weapon_names.h"
#include "game/items/wear/item_category.h"
#include "game/items/wear/item_category_table.h"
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
    EXPECT_EQ(ItemManager::LastOwnedInChainOrSpecial(member), weapons[2]);
    EXPECT_EQ(ItemManager::NextInChain(member), weapons[2]) << "the last member stays the next";
    EXPECT_TRUE(ItemManager::IsChainComplete(member));
  }
  EXPECT_EQ(ItemManager::LastOwnedInChainOrSpecial(armour[2]), armour[0]);
  EXPECT_EQ(ItemManager::NextInChain(armour[2]), armour[1]);

  // A bought weapon's flag counts only as 1, a worn item's as anything but 0.
  Storage::SetInt(ItemRegistry::GetStorageKeyOfTag(weapons[2]), 2, true);
  Storage::SetInt(armour[1], 2, true);
  EXPECT_EQ(ItemManager::LastOwnedInChainOrSpecial(weapons[1]), weapons[0]);
  EXPECT_EQ(ItemManager::NextInChain(weapons[1]), weapons[1]);
  EXPECT_EQ(ItemManager::LastOwnedInChainOrSpecial(armour[0]), armour[2]);
}

}  // namespace
}  // namespace quenzo
