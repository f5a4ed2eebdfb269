#include "game/match/player/player_tallies.h"

#include <utility>

#include "engine/base/log.h"

namespace quenzo {

namespace {

// The announcer's event for each number of kills at capture points.
constexpr std::pair<int, int> kPointKillEvents[] = {{1, 66}, {3, 67}, {5, 68}, {10, 69}};

void CountIn(PlayerTallies::ByWeapon& tally, const std::string& weaponName) {
  if (weaponName.empty()) return Log::Warning("A weapon without a name cannot be counted");
  ++tally[weaponName];
}

}  // namespace

int PlayerTallies::CountPointKill() {
  ++killStreak;
  for (const auto& [kills, event] : kPointKillEvents) {
    if (kills == killStreak) return event;
  }
  return 0;
}

void PlayerTallies::ResetLifeCounters() {
  lifeShotCount = 0;
  eightCounters.fill(0);
}

void PlayerTallies::CountHitByWeapon(const std::string& weaponName) {
  CountIn(hitsTakenByWeapon, weaponName);
}

void PlayerTallies::CountDeathByWeapon(const std::string& weaponName) {
  CountIn(deathsByHeldWeapon, weaponName);
}

}  // namespace quenzo
