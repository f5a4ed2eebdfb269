/*
 * Checks the sums and choices behind several match indicators by calling their static functions
 * with plain numbers and flags. No object is spawned and no frame stepped, so a failure points at
 * the rule itself. Scales, frames and alphas are compared with a tolerance, choices exactly.
 */
#include <gtest/gtest.h>

#include "game/match/indicators/alpha_pulse.h"
#include "game/match/indicators/hud_warning_blinker.h"
#include "game/match/indicators/kills_or_time_label.h"
#include "game/match/indicators/last_seconds_countdown.h"
#include "game/match/indicators/team_score_label.h"
#include "protocol/game_modes.h"

namespace quenzo {
namespace {

TEST(LastSecondsCountdown, ThrobsInTheFirstHalfOfEachSecondAndGrowsAsTheEndNears) {
  struct Case {
    float left;
    bool pulse;
    float scale;
    float frame;
  };
  // Time left counts down, so a fraction above one half is the first half of a second: 5.7 throbs,
  // 5.3 does not. The scale gains 0.05 a second, and the frame is (left - 1) / 9: 4.7 / 9 =
  // 0.5222, negative below one second.
  for (const Case& c :
       {Case{5.7f, true, 1.665f, 0.5222f}, Case{5.3f, false, 1.685f, 0.4778f}, Case{10.9f, true, 1.405f, 1.0999f},
        Case{0.2f, false, 1.94f, -0.0889f}, Case{1, false, 1.9f, 0}}) {
    EXPECT_EQ(LastSecondsCountdown::IsPulse(c.left), c.pulse) << c.left;
    EXPECT_NEAR(LastSecondsCountdown::PulseScale(c.left, 11), c.scale, 1e-3f) << c.left;
    EXPECT_NEAR(LastSecondsCountdown::DigitFrame(c.left), c.frame, 1e-3f) << c.left;
  }
  // It never grows past twice its size.
  EXPECT_EQ(LastSecondsCountdown::PulseScale(-20, 11), 2);
}

TEST(TeamScoreLabel, ShowsTheOwnTeamUnlessToldToShowTheOther) {
  // Equal flags give team 1, differing flags team 2.
  EXPECT_EQ(TeamScoreLabel::ShownTeam(false, false), 1);
  EXPECT_EQ(TeamScoreLabel::ShownTeam(false, true), 2);
  EXPECT_EQ(TeamScoreLabel::ShownTeam(true, false), 2);
  EXPECT_EQ(TeamScoreLabel::ShownTeam(true, true), 1);
}

TEST(KillsOrTimeLabel, BelongsToNetworkedDuelsFreeForAllsAndThePeacefulMap) {
  EXPECT_TRUE(KillsOrTimeLabel::IsWanted(true, GameMode::kDuel, false));
  EXPECT_TRUE(KillsOrTimeLabel::IsWanted(true, GameMode::kFreeForAll, false));
  // The last flag admits a mode that is refused without it.
  EXPECT_TRUE(KillsOrTimeLabel::IsWanted(true, GameMode::kTeamFight, true));
  EXPECT_FALSE(KillsOrTimeLabel::IsWanted(true, GameMode::kTeamFight, false));
  EXPECT_FALSE(KillsOrTimeLabel::IsWanted(false, GameMode::kDuel, false));
}

TEST(HudWarningBlinker, WarnsBelowThreeOfHealthAndArmourTogether) {
  EXPECT_TRUE(HudWarningBlinker::IsNearlyDead(1, 1));
  EXPECT_FALSE(HudWarningBlinker::IsNearlyDead(2, 1));
  EXPECT_TRUE(HudWarningBlinker::IsNearlyDead(0, 0));
}

TEST(AlphaPulse, RisesToFullHalfWayThroughThePeriodAndFallsBack) {
  EXPECT_NEAR(AlphaPulse::AlphaAt(0, 1), 0, 1e-5f);
  EXPECT_NEAR(AlphaPulse::AlphaAt(0.25f, 1), 0.5f, 1e-5f);
  EXPECT_NEAR(AlphaPulse::AlphaAt(0.5f, 1), 1, 1e-5f);
  EXPECT_NEAR(AlphaPulse::AlphaAt(1, 1), 0, 1e-5f);
  // Times past one period wrap: 3.5 is 1.5 into the second period of 2, three quarters through and
  // falling.
  EXPECT_NEAR(AlphaPulse::AlphaAt(3.5f, 2), 0.5f, 1e-5f);
}

}  // namespace
}  // namespace quenzo
