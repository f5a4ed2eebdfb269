/*
 * Creates a weapon's ammunition entry from the figures on its ItemPrefab component, and looks that
 * component up through a cache.
 */
#include "game/items/inventory/weapon_ammo.h"

#include "game/items/weapons/item_prefab.h"

namespace quenzo {

std::shared_ptr<WeaponAmmo> WeaponAmmo::NewEntry(const Ref<GameObject>& weapon) {
  const Ref<ItemPrefab> item = weapon->GetComponent<ItemPrefab>();
  return std::make_shared<WeaponAmmo>(
      WeaponAmmo{.weapon = weapon, .reserveAmmo = item->GetScaledStartAmmo(), .clipAmmo = item->clipSize});
}

Ref<ItemPrefab> WeaponAmmo::get_Item() const {
  // The cached component counts only while it belongs to the current `weapon`, so changing that
  // leads to a new lookup.
  if (foundItem && weapon && foundItem->gameObject() == weapon) return foundItem;
  foundItem = weapon->GetComponent<ItemPrefab>();
  return foundItem;
}

}  // namespace quenzo
