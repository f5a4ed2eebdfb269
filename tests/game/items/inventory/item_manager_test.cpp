#include "game/items/inventory/item_manager.h"

#include <gtest/gtest.h>

#include "game/items/weapons/weapon_names.h"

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

}  // namespace
}  // namespace quenzo
