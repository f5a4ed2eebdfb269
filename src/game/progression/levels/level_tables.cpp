/*
 * Loads the level table once, on first use, and serves it to the rest of the game through static
 * getters. Experience and health are indexed by level, rewards by level minus one. The server's
 * changes are written into the same shared tables and last until ResetTables reads the file again.
 */
#include <algorithm>
#include <functional>

#include "engine/base/content_node.h"
#include "game/progression/levels/player_experience.h"

namespace quenzo {

namespace {

constexpr char kTable[] = "tables/levels.yaml";

struct LevelTables {
  std::vector<int> experience;
  std::vector<float> health;
  std::vector<int> coins;
  std::vector<int> gems;
  std::vector<int> tierFirstLevels;
};

LevelTables ReadTables() {
  LevelTables tables{.experience = {0}, .health = {0}};
  const ContentNode file = ContentFiles::Load(kTable);
  for (const ContentNode& row : file.Require("levels").Items()) {
    tables.experience.push_back(row.Require("experience").As<int>());
    tables.health.push_back(row.Require("health").As<float>());
    tables.coins.push_back(row.Require("coins").As<int>());
    tables.gems.push_back(row.Require("gems").As<int>());
  }
  // Level 1 then shows no health gain, as entry 0 equals entry 1.
  tables.health.front() = At(tables.health, 1);

  // Tier 0 begins at level 1, and each tier after it at a later level of the table.
  const ContentNode& tiers = file.Require("tiers");
  tables.tierFirstLevels = tiers.As<std::vector<int>>();
  const std::vector<int>& firstLevels = tables.tierFirstLevels;
  const int levelCount = static_cast<int>(tables.experience.size()) - 1;
  // The count is checked first, so front and back never touch an empty list. With less_equal, two
  // equal neighbours count as unsorted: 1, 5, 5 is refused.
  if (std::ssize(firstLevels) != PlayerExperience::kTierCount || firstLevels.front() != 1 ||
      !std::ranges::is_sorted(firstLevels, std::less_equal<>()) || firstLevels.back() > levelCount) {
    tiers.Fail(fmt::format("the tiers take {} first levels, from 1 up, each later than the one before and at most {}",
                           PlayerExperience::kTierCount, levelCount));
  }
  // The extra zero makes the reward lists as long as the experience list.
  tables.coins.push_back(0);
  tables.gems.push_back(0);
  return tables;
}

LevelTables& Tables() {
  static LevelTables tables = ReadTables();
  return tables;
}

}  // namespace

const std::vector<int>& PlayerExperience::experienceThresholds() {
  return Tables().experience;
}

const std::vector<float>& PlayerExperience::maxHealthByLevel() {
  return Tables().health;
}

const std::vector<int>& PlayerExperience::tierFirstLevels() {
  return Tables().tierFirstLevels;
}

const std::vector<int>& PlayerExperience::coinRewards() {
  return Tables().coins;
}

const std::vector<int>& PlayerExperience::gemRewards() {
  return Tables().gems;
}

void PlayerExperience::SetLevelRewards(int index, int coinReward, int gemReward) {
  At(Tables().coins, index) = coinReward;
  At(Tables().gems, index) = gemReward;
}

// One index covers one step: index 3 holds the experience needed to leave level 3 and the rewards
// for reaching level 4.
void PlayerExperience::SetLevelConfig(int index, int threshold, int coinReward, int gemReward) {
  At(Tables().experience, index) = threshold;
  SetLevelRewards(index, coinReward, gemReward);
}

// Assigned in place, so references from the getters still name the live vectors, though iterators
// into them do not survive.
void PlayerExperience::ResetTables() {
  Tables() = ReadTables();
}

}  // namespace quenzo
