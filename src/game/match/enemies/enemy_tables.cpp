/*
 * Reads the enemy tables from their content file and looks up the bonus of a level's boss. The
 * file is read on the first call of Get and the result kept until the program ends, so a change to
 * the file shows only after a restart.
 */
#include "game/match/enemies/enemy_tables.h"

#include "engine/base/content_node.h"
#include "game/progression/campaign/campaign_boxes.h"

namespace quenzo {
namespace {

// Order and repeats are kept, since an entry's position stands for its level or wave and a repeat
// raises a kind's share.
std::vector<EnemyTables::Roster> ReadRosters(const ContentNode& list) {
  std::vector<EnemyTables::Roster> rosters;
  for (const ContentNode& roster : list.Items())
    rosters.push_back(roster.As<EnemyTables::Roster>());
  return rosters;
}

}  // namespace

const EnemyTables& EnemyTables::Get() {
  static const EnemyTables tables = [] {
    const ContentNode table = ContentFiles::Load("tables/enemies.yaml");
    EnemyTables read;
    read.levelRosters = ReadRosters(table.Require("levels"));
    read.arenaRosters = ReadRosters(table.Require("arena"));
    read.specialArenaRosters = ReadRosters(table.Require("specialArena"));
    read.defaultRoster = table.Require("default").As<Roster>();
    for (const ContentNode& tags : table.Require("arenaItems").Items()) {
      read.arenaItemTags.push_back(tags.As<std::vector<std::string>>());
    }
    // The one entry that may be left out; it then reads as empty text.
    read.loweredBonusLevel = table.Get("loweredBonusLevel", "");
    return read;
  }();
  return tables;
}

const std::string* EnemyTables::LevelBonus(const std::string& scene) const {
  const auto& rewards = LevelItemTable::tagByScene();
  const auto found = rewards.find(scene);
  return found == rewards.end() ? nullptr : &found->second;
}

}  // namespace quenzo
