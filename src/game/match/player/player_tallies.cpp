/*
 * Counts kills and deaths for one player, by weapon and at capture points, and picks the event for
 * a point kill from a small table.
 */
#include "game/match/player/player_tallies.h"

#include <utility>

#include "engine/base/log.h"

namespace quenzo {

namespace {

// The announcer's event for each number of kills at capture points.
constexpr std::pair<int, ScoreEvent> kPointKillEvents[] = {{1, ScoreEvent::TeamTarget1},
                                                           {3, ScoreEvent::TeamTarget3},
                                                           {5, ScoreEvent::TeamTarget5},
                                                           {10, ScoreEvent::TeamTarget10}};

// An empty name is logged and dropped, so no nameless entry gets into the tally. A new weapon
// starts at 0 and is raised to 1.
void CountIn(PlayerTallies::ByWeapon& tally, const std::string& weaponName) {
  if (weaponName.empty()) return Log::Warning("A weapon without a name cannot be counted");
  ++tally[weaponName];
}

}  // namespace

ScoreEvent PlayerTallies::CountPointKill() {
  ++pointKills;
  // Only an exact match has an event: the third point kill gives TeamTarget3, the fourth None, the
  // fifth TeamTarget5, and nothing follows the tenth.
  for (const auto& [kills, event] : kPointKillEvents) {
    if (kills == pointKills) return event;
  }
  return ScoreEvent::None;
}

void PlayerTallies::ResetLifeCounters() {
  // The point kills are not touched here; ResetPointKills clears those.
  killStreak = 0;
  lifeKillsByCategory.fill(0);
}

void PlayerTallies::CountKillByWeapon(const std::string& weaponName) {
  CountIn(killsByWeapon, weaponName);
}

void PlayerTallies::CountDeathByWeapon(const std::string& weaponName) {
  CountIn(deathsByHeldWeapon, weaponName);
}

}  // namespace quenzo
