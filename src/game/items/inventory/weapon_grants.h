#pragma once

#include <string>
#include <vector>

namespace quenzo {

// Weapons given as rewards or found in the cloud, and the player's tier stamped on each as it is acquired.
class WeaponGrants {
 public:
  using Tags = std::vector<std::string>;

  // Followed by a prefab name: the player's tier when the weapon was acquired.
  static constexpr char kAcquisitionTierPrefix[] = "upgradeLevel.";

  // For rewards: sets the flag stored under the tag itself, and acquires the weapon.
  static void GrantItemByTag(const std::string& tag);
  // Acquires it without setting any flag.
  static void AddAcquiredWeapon(const std::string& prefabName);
  static void RecordAcquisitionTier(const std::string& prefabName);
  static void RecordAcquisitionTiers(const Tags& tags);
  static void RecordAcquisitionTiersSafe(const Tags& tags);
};

}  // namespace quenzo
