#pragma once

#include <optional>
#include <string>

#include "engine/base/ref.h"

namespace quenzo {

class Transform;

// The item offered after a match: a new item of the item manager's list at its discount, or else a weapon given to the
// player by the balancing for a few matches, a little dearer than the player can pay.
struct AfterMatchOffer {
  // A price above these is out of reach: what the next level pays plus the balance, and 30 coins more.
  static int CoinsOutOfReach();
  static int GemsOutOfReach();
  static void ShowItemOffer(bool skipPending, const Ref<Transform>& parent, const std::string& layerName);
  static void SpawnItemOffer(const std::string& tag, const Ref<Transform>& parent, const std::string& layerName,
                             bool fromPendingList);
  // A weapon of the player's tier, not owned, from the category the player owns least of.
  static std::optional<std::string> PickRandomTierWeapon();
};

}  // namespace quenzo
