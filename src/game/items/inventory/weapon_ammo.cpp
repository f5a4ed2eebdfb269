#include "game/items/inventory/weapon_ammo.h"

#include "game/items/weapons/item_prefab.h"

namespace quenzo {

Ref<ItemPrefab> WeaponAmmo::get_Item() const {
  if (foundItem && weapon && foundItem->gameObject() == weapon) return foundItem;
  foundItem = weapon->GetComponent<ItemPrefab>();
  return foundItem;
}

}  // namespace quenzo
