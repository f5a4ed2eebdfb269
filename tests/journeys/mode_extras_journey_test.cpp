// What the HUD adds in some modes: the teams' scores, and the last seconds of the clock.

#include <gtest/gtest.h>

#include "engine/ui/ui_label.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/inventory/weapon_ammo.h"
#include "game/match/hud/lone_player_notice.h"
#include "game/match/hud/match_hud.h"
#include "game/match/indicators/fire_button_blinker.h"
#include "game/match/indicators/last_seconds_countdown.h"
#include "game/match/indicators/player_count_label.h"
#include "game/match/network/network_time_sync.h"
#include "game/match/player/held_item.h"
#include "game/match/player/player_controller.h"
#include "game/match/state/match_scores.h"
#include "game/match/touch/touch_control_root.h"
#include "game/match/touch/touch_controls.h"
#include "protocol/game_modes.h"
#include "support/journey.h"
#include "support/matches.h"

namespace quenzo {
namespace {

using ModeExtrasJourney = Journey;

// Two play on the local network, so that the match's clock runs: a host alone would wait for a rival.
TEST_F(ModeExtrasJourney, ATeamFightShowsBothScoresAndTheLastSecondsThrobRed) {
  // The guest only keeps the match populated. It stays in the room until the host's cue, so the
  // clock is still running for two when the host reads it.
  const auto guest = [](Game& game) {
    JoinLanMatch(game, GameMode::kTeamFight);
    EnterPlay(game);
    game.WaitUntil("the host to see the last seconds", [&] { return game.IsCued("the last seconds seen"); }, 300);
  };
  const auto host = [](Game& game) {
    HostLanMatch(game, GameMode::kTeamFight);
    EnterPlay(game);
    EXPECT_TRUE(game.Sees("Your team"));
    EXPECT_TRUE(game.Sees("Rivals"));
    game.Screenshot("mode_extras_team_scores");
    game.WaitUntil("the guest", [] { return !LonePlayerNotice::IsAloneInRoom(); }, 60);
    const Ref<UILabel> time = FindObjectOfType<LastSecondsCountdown>()->label;
    // Both bounds are strict and leave a window of 0.2: a reading of 9.6 passes, while 9.8 is too
    // early and 9.5 too late. The label has to be read right after this wait, because its size
    // keeps changing with the throb.
    game.WaitUntil(
        "the last ten seconds",
        [] {
          return NetworkTimeSync::instance && NetworkTimeSync::instance->timeLeft < 9.7 &&
                 NetworkTimeSync::instance->timeLeft > 9.5;
        },
        300);
    // These are EXPECTs, so a wrong colour or size still lets the host reach the cue below. An
    // ASSERT would leave the lambda early and keep the guest waiting for its time limit.
    EXPECT_EQ(time->color(), Color::red);
    EXPECT_GT(time->transform()->localScale().x, 1.05f);
    game.Screenshot("mode_extras_last_seconds");
    game.Cue("the last seconds seen");
  };
  PlayTogether({{TrainedProfile().StartingIn("Blank"), host}, {TrainedProfile().StartingIn("Blank"), guest}});
}

TEST_F(ModeExtrasJourney, TheArenaShowsThePlayersPointsAndATeamFightDoesNot) {
  Play(TrainedProfile().StartingIn("Blank"), [](Game& game) {
    BeginArena(game);
    const Ref<PlayerCountLabel> count = FindObjectOfType<PlayerCountLabel>();
    // The label is dereferenced next, so a missing one ends this lambda here. The team fight below
    // is still played.
    ASSERT_TRUE(count);
    EXPECT_TRUE(count->gameObject()->activeInHierarchy());
    MatchScores::Current().set_MatchScore(35);
    // The score was written straight into the match's scores, so the label needs a step to take up
    // the 35.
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

// A weapon fired dry, with nothing left to reload, makes the ammunition count and its empty icon blink red.
TEST_F(ModeExtrasJourney, AnEmptyWeaponBlinksItsAmmunitionRed) {
  Play(TrainedProfile().StartingIn("Blank"), [](Game& game) {
    HostLanMatch(game, GameMode::kFreeForAll);
    EnterPlay(game);
    const Ref<PlayerController> me = PlayerController::Local();
    const auto ammo = me->heldItem->AmmoOf(ItemManager::sharedManager->currentWeaponIndex);
    // One round in the clip and none in reserve: a single shot takes the count from 1 to 0, and no
    // reload can raise it again.
    ammo->set_ClipAmmo(1);
    ammo->set_ReserveAmmo(0);
    TouchControlRoot::touchControls->fireRequested = true;
    game.WaitUntil("the last round", [&] { return ammo->get_ClipAmmo() == 0; }, 5);
    TouchControlRoot::touchControls->fireRequested = false;
    // The path follows the HUD's object names, so renaming or moving one of these nodes breaks the
    // lookup.
    const Ref<UILabel> count = MatchHud::Instance->transform()->Find("Main/AmmoInHand/Value")->GetComponent<UILabel>();
    game.WaitUntil("the count to light", [&] { return count->color() == Color::red; }, 5);
    EXPECT_TRUE(FireButtonBlinker::blinkRequested);
    game.Screenshot("hud_empty_weapon_blinks");
    // Red alone would also fit a steady warning; the return to white after it shows a blink.
    game.WaitUntil("the count to go out", [&] { return count->color() == Color::white; }, 5);
  });
}

// The local player is taken off the room's count and the result stops at zero: 4 gives 3, and an
// empty room gives 0, not -1.
TEST(PlayerCountLabel, CountsTheRivalsBesideTheLocalPlayer) {
  EXPECT_EQ(PlayerCountLabel::RivalsOf(4), 3);
  EXPECT_EQ(PlayerCountLabel::RivalsOf(1), 0);
  EXPECT_EQ(PlayerCountLabel::RivalsOf(0), 0);
}

}  // namespace
}  // namespace quenzo
