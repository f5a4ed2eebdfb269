#pragma once

#include <string>

#include "engine/base/ordered_map.h"

namespace quenzo {

// Kills and deaths by weapon and tier, kept for the server. Both tables begin anew with each version of the game.
class WeaponTierTallies {
 public:
  using Table = OrderedMap<std::string, OrderedMap<int, int>>;

  static constexpr char kStorageKey[] = "stats.weaponTables";

  // Loaded on first use; change them in place, then Save.
  static Table& get_KillsTable();
  static Table& get_DeathsTable();
  static void Save();
};

}  // namespace quenzo
