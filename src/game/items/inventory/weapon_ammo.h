#pragma once

#include <memory>

#include "engine/base/ref.h"

namespace quenzo {

class GameObject;
class ItemPrefab;

// A weapon that the player can carry, with its rounds. The loadout and the list of owned weapons share these records.
class WeaponAmmo {
 public:
  // Its clip full, and its reserve at the weapon's starting rounds.
  static std::shared_ptr<WeaponAmmo> NewEntry(const Ref<GameObject>& weapon);

  int get_ReserveAmmo() const { return reserveAmmo; }
  void set_ReserveAmmo(int rounds) { reserveAmmo = rounds; }
  int get_ClipAmmo() const { return clipAmmo; }
  void set_ClipAmmo(int rounds) { clipAmmo = rounds; }

  // The component on `weapon`.
  Ref<ItemPrefab> get_Item() const;

  Ref<GameObject> weapon;  // The prefab, not the copy in hand.
  int reserveAmmo = 0;
  int clipAmmo = 0;
  // The component that get_Item found last, kept while it lives on `weapon`: the HUD asks for it every frame.
  mutable Ref<ItemPrefab> foundItem;
};

}  // namespace quenzo
