#pragma once

#include <string>
#include <vector>

#include "engine/base/enum_names.h"
#include "engine/base/event.h"

namespace quenzo {

// What a campaign level hides, or a wave drops: a coin or a gem.
QUENZO_ENUM(CampaignBonus, Coin = 1, Gem = 2);

// The two saved lists of campaign levels, and the event that tells of a changed balance.
class StoredJsonLists {
 public:
  // The levels whose hidden coin, or gem, has been found; empty when absent or malformed.
  static std::vector<std::string> Load(CampaignBonus found);
  static void Save(CampaignBonus found, const std::vector<std::string>& levels);

  // The currency (0 coins, 1 gems), and how it changed (1 picked up, 2 granted).
  static inline Event<int, int> Changed;
};

}  // namespace quenzo
