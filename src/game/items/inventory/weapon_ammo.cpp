#include "game/items/inventory/weapon_ammo.h"

#include "game/items/weapons/item_prefab.h"

namespace quenzo {

Ref<ItemPrefab> WeaponAmmo::get_Item() const {
  return weapon->GetComponent<ItemPrefab>();
}

}  // namespace quenzo
