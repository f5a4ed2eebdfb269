#pragma once

#include <array>
#include <string>

#include "engine/base/ordered_map.h"
#include "game/match/scoring/score_event.h"

namespace quenzo {

// What a player has counted in the match and in the present life: kills, the teams' points, the streaks the
// announcer calls out, and the kills made and suffered by weapon that go to the stored weapon lists at the end.
class PlayerTallies {
 public:
  using ByWeapon = OrderedMap<std::string, int>;

  int get_KillCount() const { return killCount; }
  void set_KillCount(int value) { killCount = value; }
  int get_RoundScoreA() const { return roundScoreA; }
  void set_RoundScoreA(int value) { roundScoreA = value; }
  int get_RoundScoreB() const { return roundScoreB; }
  void set_RoundScoreB(int value) { roundScoreB = value; }

  // Counts a kill at a capture point and returns the announcer's event for the new count, or None when it has none.
  ScoreEvent CountPointKill();
  void ResetPointKills() { pointKills = 0; }
  // What counts only for one life starts again.
  void ResetLifeCounters();
  void CountKillByWeapon(const std::string& weaponName);
  void CountDeathByWeapon(const std::string& weaponName);
  const ByWeapon& get_KillsByWeapon() const { return killsByWeapon; }
  const ByWeapon& get_DeathsByWeapon() const { return deathsByHeldWeapon; }

  int killCount = 0;
  int firstKills = 0;   // Kills towards the stored first fifteen.
  int roundScoreA = 0;  // Team 1's points.
  int roundScoreB = 0;
  int killStreak = 0;                        // The kill streak of this life.
  int pointKills = 0;                        // Kills at capture points in this life.
  int petKills = 0;                          // The pet's kills.
  std::array<int, 8> lifeKillsByCategory{};  // Kills in this life by weapon category.

 private:
  ByWeapon killsByWeapon;  // Kills made, by weapon.
  ByWeapon deathsByHeldWeapon;
};

}  // namespace quenzo
