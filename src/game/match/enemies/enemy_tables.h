#pragma once

#include <string>
#include <vector>

#include "engine/base/ordered_map.h"

namespace quenzo {

// The enemy rosters of the campaign's levels and the arena's waves, the item kinds that arena waves unlock, and the
// level where a boss's bonus drops lower; from tables/enemies.yaml. A roster names enemy kinds, and a kind listed twice
// is sent twice as often.
struct EnemyTables {
  using Roster = std::vector<std::string>;

  static const EnemyTables& Get();

  // The name of the weapon whose pickup the level's boss drops, or null: the campaign's reward of that level.
  const std::string* LevelBonus(const std::string& scene) const;

  std::vector<Roster> levelRosters;  // Level n uses entry n - 1.
  std::vector<Roster> arenaRosters;  // Wave w uses entry w, or the last.
  std::vector<Roster> specialArenaRosters;
  Roster defaultRoster;
  std::vector<std::vector<std::string>> arenaItemTags;  // By wave.
  std::string loweredBonusLevel;                        // Where the bonus drops lower, into a hollow.
};

}  // namespace quenzo
