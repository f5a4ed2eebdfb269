#include <gtest/gtest.h>

#include "game/core/definitions/item_storage_keys.h"
#include "game/items/wear/item_category.h"
#include "game/items/wear/item_category_table.h"
#include "game/menus/main/lobby_scene_object.h"
#include "game/storage/storage.h"

namespace quenzo {
namespace {

// The stored look shows instead of the worn hat only when it is a later piece of the first hat chain.
TEST(LobbySceneObject, ALaterLookOfTheFirstChainReplacesTheWornItem) {
  const auto& chain = ItemCategoryTable::chainsByCategory().at(ItemCategory::kHat).front();
  ASSERT_GE(chain.size(), 3u);
  const struct {
    std::string worn;
    std::string look;
    std::string shown;
  } cases[] = {{chain[0], chain[2], chain[2]},
               {chain[2], chain[0], chain[2]},
               {chain[1], "", chain[1]},
               {chain[1], "no_such_hat", chain[1]},
               {"hat_none", chain[2], "hat_none"}};
  for (const auto& [worn, look, shown] : cases) {
    Storage::SetString(ItemStorageKeys::HatLookKey, look);
    EXPECT_EQ(LobbySceneObject::ApplyUpgradeRule(worn, ItemCategory::kHat, ItemStorageKeys::HatLookKey), shown)
        << worn << " with the look " << look;
  }
}

}  // namespace
}  // namespace quenzo
