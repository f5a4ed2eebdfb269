#include "game/match/player/player_tallies.h"

#include <gtest/gtest.h>

namespace quenzo {
namespace {

// Only the first, third, fifth and tenth kill at capture points in a life is called out, each with its own event.
TEST(PlayerTallies, KillsAtCapturePointsAreCalledOutAtOneThreeFiveAndTen) {
  PlayerTallies tallies;
  const int expected[] = {66, 0, 67, 0, 68, 0, 0, 0, 0, 69, 0, 0};
  for (int kill = 0; kill < std::ssize(expected); ++kill)
    EXPECT_EQ(tallies.CountPointKill(), expected[kill]) << "kill " << kill + 1;

  tallies.ResetKillStreak();
  EXPECT_EQ(tallies.CountPointKill(), 66) << "a new life starts the count again";
}

// A new life clears the life's streak and its kills by category, never the match's kills or the weapon lists.
TEST(PlayerTallies, ANewLifeClearsOnlyWhatCountsForOneLife) {
  PlayerTallies tallies;
  tallies.killCount = 4;
  tallies.lifeShotCount = 3;
  tallies.eightCounters[2] = 5;
  tallies.CountHitByWeapon("Rifle");
  tallies.CountHitByWeapon("Rifle");
  tallies.CountDeathByWeapon("Pistol");

  tallies.ResetLifeCounters();

  EXPECT_EQ(tallies.lifeShotCount, 0);
  EXPECT_EQ(tallies.eightCounters[2], 0);
  EXPECT_EQ(tallies.killCount, 4);
  EXPECT_EQ(tallies.get_HitsByWeapon().at("Rifle"), 2);
  EXPECT_EQ(tallies.get_DeathsByWeapon().at("Pistol"), 1);
}

TEST(PlayerTallies, AWeaponWithoutANameIsNotCounted) {
  PlayerTallies tallies;
  tallies.CountHitByWeapon("");
  tallies.CountDeathByWeapon("");
  EXPECT_TRUE(tallies.get_HitsByWeapon().empty());
  EXPECT_TRUE(tallies.get_DeathsByWeapon().empty());
}

}  // namespace
}  // namespace quenzo
