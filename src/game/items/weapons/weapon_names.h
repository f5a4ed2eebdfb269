// The names that weapon content and the code that handles it agree on.
#pragma once

namespace quenzo {

// The values of `ItemPrefab::weaponCategory`. The category code of a weapon's tag is one less.
struct WeaponCategory {
  enum { kPrimary = 1, kBackup, kMelee, kSpecial, kSniper, kHeavy };
  static constexpr int kCount = 6;
};

// The loadout sets, as listed in `ItemPrefab::allowedModes`.
struct WeaponSet {
  enum { kStandard, kMeleeOnly, kSnipersOnly, kPeaceful };
};

struct WeaponNames {
  // A registry weapon's prefab is this and its id. Throwables and mounts' weapons never have it in their names.
  static constexpr char kPrefabPrefix[] = "Weapon";
  // Followed by a prefab's name: the model that may stand in for its companion on the peaceful maps.
  static constexpr char kOverrideFolder[] = "items/ridden/";
  // After a prefab's path: the clip with which the armoury's figure shows the weapon off.
  static constexpr char kPreviewClipSuffix[] = "_preview";

  // The first child of every weapon but the melee ones, which holds the flash point, which holds the hidden flash.
  static constexpr char kMuzzle[] = "Muzzle";
  static constexpr char kFlashPoint[] = "FlashPoint";
};

// The clips of a weapon's animation host.
struct WeaponClips {
  static constexpr char kIdle[] = "Idle";
  static constexpr char kWalk[] = "Walk";
  static constexpr char kPose[] = "Profile";  // Held by the figure in menus.
  static constexpr char kShoot[] = "Shoot";   // Followed by 1 or 2 if the weapon alternates muzzles.
  static constexpr char kShootFirstBarrel[] = "Shoot1";
  static constexpr char kShootSecondBarrel[] = "Shoot2";
  static constexpr char kReload[] = "Reload";
  static constexpr char kEmpty[] = "Empty";

  // Charge weapons only.
  static constexpr char kCharge[] = "Charge";
  static constexpr char kChargeEnd[] = "ChargeEnd";

  // Only weapons that strike while the trigger is held.
  static constexpr char kSwingStart[] = "SwingStart";
  static constexpr char kSwingLoop[] = "SwingLoop";
  static constexpr char kSwingEnd[] = "SwingEnd";
};

}  // namespace quenzo
