#include "game/progression/league/league_progress.h"

#include <gtest/gtest.h>

#include "game/storage/storage.h"

namespace quenzo {
namespace {

struct PointsCase {
  int players;
  int place;
  bool bonusOnly;
  float ratio;
  int points;
};

// In the first tier a win is worth 20 and a loss a quarter of it; the ratio adds from -3 to 3, never to a loss.
TEST(LeagueProgress, AMatchsPointsFollowThePlaceThePlayersAndTheRatio) {
  const Ref<LeagueProgress> league = LeagueProgress::get_Instance();
  ASSERT_EQ(league->GetCurrentWinPoints(), 20);
  ASSERT_EQ(league->GetCurrentLossDivisor(), 4);
  for (const PointsCase& match : {
           PointsCase{10, 0, false, 1.5f, 32},  // The best place and a bonus of R(1.5) = 2.
           PointsCase{10, 9, false, 1.5f, -8},  // The worst: R(-1.5 * 20 / 4) = R(-7.5), halves to even.
           PointsCase{10, 0, true, 1.5f, 2},    // Only the bonus counts.
           PointsCase{2, 1, false, 0, -8},      // A loss takes no bonus.
           PointsCase{1, 0, false, 1, 30},      // One player, or none, counts as two places.
           PointsCase{0, 0, false, 1, 30}, PointsCase{10, 0, false, 0, 27},  // The lowest bonus, -3.
           PointsCase{10, 0, false, 5, 33},                                  // Above a ratio of 2 the bonus stays 3.
           PointsCase{20, 9, false, 0, 2},  // A small gain is kept when the bonus would turn it into a loss.
       }) {
    EXPECT_EQ(league->ComputeMatchPoints(match.players, match.place, match.bonusOnly, match.ratio), match.points)
        << match.players << " players, place " << match.place << ", ratio " << match.ratio;
  }
}

// A tier is reached at its threshold; on the way down it is kept until the points are more than 100 below it.
TEST(LeagueProgress, ATierIsKeptOnTheWayDownUntilTheGraceRunsOut) {
  const Ref<LeagueProgress> league = LeagueProgress::get_Instance();
  league->AddPoints(149);
  EXPECT_EQ(league->step, 1);
  league->AddPoints(1);  // 150: the third step.
  EXPECT_EQ(league->step, 2);
  league->AddPoints(-99);  // 51 is within 100 of 150.
  EXPECT_EQ(league->step, 2);
  league->AddPoints(-2);  // 49 is not.
  EXPECT_EQ(league->step, 1);
  league->AddPoints(-1000);
  EXPECT_EQ(LeagueProgress::get_Points(), 0);
  EXPECT_EQ(LeagueProgress::GetPointsEarned(), 150);
}

// The server's settings replace as many entries as they give, and leave the rest of the table.
TEST(LeagueProgress, TheServersSettingsOverlayTheTable) {
  Storage::SetString(LeagueProgress::kSettingsKey,
                     R"({"thresholds": [0, 10, 20], "winPoints": [40], "ratioSlope": 2})");
  const Ref<LeagueProgress> league = LeagueProgress::get_Instance();
  EXPECT_EQ(league->thresholds.at(1), 10);
  EXPECT_EQ(league->thresholds.at(3), 280);
  EXPECT_EQ(league->GetCurrentWinPoints(), 40);
  EXPECT_EQ(league->ComputeMatchPoints(10, 0, true, 1.5f), 0);  // R(2 * 1.5 - 3).
}

}  // namespace
}  // namespace quenzo
