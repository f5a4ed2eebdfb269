#include "game/match/player/player_tallies.h"

#include <gtest/gtest.h>

#include <vector>

namespace quenzo {
namespace {

// Only the first, third, fifth and tenth kill at capture points in a life is called out, each with its own event.
TEST(PlayerTallies, KillsAtCapturePointsAreCalledOutAtOneThreeFiveAndTen) {
  PlayerTallies tallies;
  using enum ScoreEvent;
  const ScoreEvent expected[] = {TeamTarget1, None, TeamTarget3, None,         TeamTarget5, None,
                                 None,        None, None,        TeamTarget10, None,        None};
  for (int kill = 0; kill < std::ssize(expected); ++kill)
    EXPECT_EQ(tallies.CountPointKill(), expected[kill]) << "kill " << kill + 1;

  tallies.ResetPointKills();
  EXPECT_EQ(tallies.CountPointKill(), TeamTarget1) << "a new life starts the count again";
  // The announcer's events are sent and stored by their numbers.
  EXPECT_EQ(
      (std::vector<int>{static_cast<int>(TeamTarget1), static_cast<int>(TeamTarget10), static_cast<int>(SelfKill),
                        static_cast<int>(GambleWon), static_cast<int>(GambleLost), static_cast<int>(BarrierDestroyed)}),
      (std::vector<int>{66, 69, 70, 74, 75, 76}));
}

// A new life clears the life's streak and its kills by category, never the match's kills or the weapon lists.
TEST(PlayerTallies, ANewLifeClearsOnlyWhatCountsForOneLife) {
  PlayerTallies tallies;
  tallies.killCount = 4;
  tallies.killStreak = 3;
  tallies.lifeKillsByCategory[2] = 5;
  tallies.CountKillByWeapon("Rifle");
  tallies.CountKillByWeapon("Rifle");
  tallies.CountDeathByWeapon("Pistol");

  tallies.ResetLifeCounters();

  EXPECT_EQ(tallies.killStreak, 0);
  EXPECT_EQ(tallies.lifeKillsByCategory[2], 0);
  EXPECT_EQ(tallies.killCount, 4);
  EXPECT_EQ(tallies.get_KillsByWeapon().at("Rifle"), 2);
  EXPECT_EQ(tallies.get_DeathsByWeapon().at("Pistol"), 1);
}

TEST(PlayerTallies, AWeaponWithoutANameIsNotCounted) {
  PlayerTallies tallies;
  tallies.CountKillByWeapon("");
  tallies.CountDeathByWeapon("");
  EXPECT_TRUE(tallies.get_KillsByWeapon().empty());
  EXPECT_TRUE(tallies.get_DeathsByWeapon().empty());
}

}  // namespace
}  // namespace quenzo
