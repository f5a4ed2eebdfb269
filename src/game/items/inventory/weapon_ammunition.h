#pragma once

namespace quenzo {

// The rounds of the local player's weapons: topping them up from pickups and refills, and the reload of the weapon in
// hand, whose clip is filled from its reserve.
class WeaponAmmunition {
 public:
  static constexpr int kWeaponInHand = -1;

  // `index` is into the owned weapons. Both answer whether any was added.
  static bool AddAmmoToOwnedWeapon(int index = kWeaponInHand);
  static bool AddAmmoToLoadout();
  static void RefillOwnedWeapons();
  // `index` is into the loadout.
  static void FillClipFromReserve(int index);
  static void PlayReloadAnimation();
  static void FinishReload();
};

}  // namespace quenzo
