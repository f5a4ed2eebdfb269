// What the HUD adds in some modes: the teams' scores, and the last seconds of the clock.

#include <gtest/gtest.h>

#include "engine/ui/ui_label.h"
#include "game/match/indicators/last_seconds_countdown.h"
#include "game/match/maps/game_modes.h"
#include "game/match/network/network_time_sync.h"
#include "support/journey.h"
#include "support/matches.h"

namespace quenzo {
namespace {

using ModeExtrasJourney = Journey;

TEST_F(ModeExtrasJourney, ATeamFightShowsBothScoresAndTheLastSecondsThrobRed) {
  Play(TrainedProfile().StartingIn("Blank"), [](Game& game) {
    HostLanMatch(game, GameMode::kTeamFight);
    EnterPlay(game);
    EXPECT_TRUE(game.Sees("Your team"));
    EXPECT_TRUE(game.Sees("Rivals"));
    game.Screenshot("mode_extras_team_scores");
    const Ref<UILabel> time = FindObjectOfType<LastSecondsCountdown>()->label;
    game.WaitUntil(
        "the last ten seconds",
        [] {
          return NetworkTimeSync::instance && NetworkTimeSync::instance->timeLeft < 9.7 &&
                 NetworkTimeSync::instance->timeLeft > 9.5;
        },
        300);
    EXPECT_EQ(time->color(), Color::red);
    EXPECT_GT(time->transform()->localScale().x, 1.05f);
    game.Screenshot("mode_extras_last_seconds");
  });
}

}  // namespace
}  // namespace quenzo
