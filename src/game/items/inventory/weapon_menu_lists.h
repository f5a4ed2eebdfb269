#pragma once

#include <memory>
#include <vector>

#include "engine/base/ref.h"
#include "game/items/inventory/weapon_ammo.h"

namespace quenzo {

class GameObject;

// What the menus list of the loaded weapons, by weapon category from 0: a weapon once the player's live tier reaches
// its own, or once it is bought; of a chain the first member from its tier on, then the best member owned and the
// next. A plain value in `ItemManager` (`items->menuLists`).
class WeaponMenuLists {
 public:
  using Prefabs = std::vector<Ref<GameObject>>;

  std::vector<Prefabs> categoryPrefabs;
  std::vector<Prefabs> menuPrefabsAll;
  // As `menuPrefabsAll`, leaving out the chain members that another one supersedes.
  std::vector<Prefabs> menuPrefabsShown;

  // From the weapons that the set `setId` allows.
  void RebuildCategoryPrefabs(const Prefabs& loadedPrefabs, int setId);
  void AddPrefabToCategoryList(const Ref<GameObject>& prefab);
  // An acquired chain member takes the place of those below it, and the next one goes on sale.
  void UpdateWeaponLists(const std::shared_ptr<WeaponAmmo>& entry);
  void SortCategoryLists();
  void RebuildMenuFilters();

 private:
  void AddActiveTimedItems(const Prefabs& loadedPrefabs, int setId, bool skip);
  void AppendToCategory(const Ref<GameObject>& prefab);
};

}  // namespace quenzo
