// What the HUD adds in some modes: the teams' scores, and the last seconds of the clock.

#include <gtest/gtest.h>

#include "engine/ui/ui_label.h"
#include "game/core/definitions/global_state.h"
#include "game/match/indicators/last_seconds_countdown.h"
#include "game/match/indicators/player_count_label.h"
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

TEST_F(ModeExtrasJourney, TheArenaShowsThePlayersPointsAndATeamFightDoesNot) {
  Play(TrainedProfile().StartingIn("Blank"), [](Game& game) {
    BeginArena(game);
    const Ref<PlayerCountLabel> count = FindObjectOfType<PlayerCountLabel>();
    ASSERT_TRUE(count);
    EXPECT_TRUE(count->gameObject()->activeInHierarchy());
    GlobalState::set_MatchScore(35);
    game.Step();
    EXPECT_EQ(count->label->text(), "35");
    game.Screenshot("mode_extras_arena_points");
  });
  Play(TrainedProfile().StartingIn("Blank"), [](Game& game) {
    HostLanMatch(game, GameMode::kTeamFight);
    EnterPlay(game);
    EXPECT_FALSE(FindObjectOfType<PlayerCountLabel>());
  });
}

TEST(PlayerCountLabel, CountsTheRivalsBesideTheLocalPlayer) {
  EXPECT_EQ(PlayerCountLabel::RivalsOf(4), 3);
  EXPECT_EQ(PlayerCountLabel::RivalsOf(1), 0);
  EXPECT_EQ(PlayerCountLabel::RivalsOf(0), 0);
}

}  // namespace
}  // namespace quenzo
