#pragma once

namespace quenzo {

// Catching up with what the cloud says the player owns: the merge, the linked items of a bought bundle, the player's
// level, the tutorial played elsewhere, and everything worn or carried moved up to its best owned version.
class OwnershipRefresh {
 public:
  // Answers whether a loadout text changed.
  static bool RefreshOwnership();
  static void RefreshPlayerLevel();
  static void GrantLinkedItems();
  // Moves everything worn or carried up to its best owned version. Answers whether a loadout text changed.
  static bool UpgradeEquippedItems();
};

}  // namespace quenzo
