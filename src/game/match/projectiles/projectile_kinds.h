#pragma once

#include <string>
#include <vector>

#include "game/match/projectiles/projectile_model.h"

namespace quenzo {

// What a projectile's kind and its weapon's name say of it: whether it hurts all within its blast, whether it is
// heavy, whether the weapon is held and thrown or launched, whether a name may be loaded, and a launched weapon's
// direct damage.
class ProjectileKinds {
 public:
  // In the name of every launched weapon; a name without it is of a throwable held in the hand.
  static constexpr char kLaunchMarker[] = "Weapon";

  // Area kinds hurt all within the blast; direct kinds only what they hit.
  static bool IsAreaKind(ProjectileKind kind);
  static bool IsHeavyKind(ProjectileKind kind);
  static bool IsHeldThrowable(const std::string& weaponName) {
    return weaponName.find(kLaunchMarker) == weaponName.npos;
  }
  // Names that may be loaded as a weapon: letters, digits and underscores, of a weapon that exists.
  static bool IsKnownWeaponName(const std::string& weaponName);
  // A launched weapon's direct damage: its value at the player's tier while the tier is one of its levels.
  static float LaunchedHitDamage(const std::vector<float>& levels, int tier);
};

}  // namespace quenzo
