/*
 * Runs one participant through a table of match results and compares the exact sentence it gives
 * for earning nothing. The answer depends on static match state (mode, connection, list of
 * players) as well as on the participant's own fields, so each case sets all of these before
 * asking. Several cases break more than one rule at once, which pins down the order in which the
 * rules are tried.
 */
#include <gtest/gtest.h>

#include "game/match/matchmaking/match_mode_state.h"
#include "game/match/network/match_network_player.h"
#include "game/match/network/match_settlement.h"
#include "game/match/setup/match_scene_initializer.h"
#include "game/match/state/match_type.h"
#include "protocol/game_modes.h"

namespace quenzo {
namespace {

Ref<MatchNetworkPlayer> Participant() {
  return InstantiateDormant(Resources::Load<GameObject>(MatchNetworkPlayer::kPrefab))
      ->GetComponent<MatchNetworkPlayer>();
}

// A match that pays nothing says why, by the first rule that took the rewards away.
TEST(MatchNetworkPlayer, AMatchThatPaidNothingSaysWhy) {
  // The players field counts the local participant too. A winningTeam of 0 means that neither team
  // won, and an empty reason means that the match paid.
  struct Case {
    const char* what;
    int mode;
    bool online;
    int players;
    int team;
    int winningTeam;
    int level;
    int score;
    bool granted;
    std::string reason;
  };
  // The local network case also has a single player, yet the network is named, so that rule comes
  // before the one about being alone. Co-op skips the latter: one player with 1500 is measured
  // against 2000. The last case has 70 points, past the 50 needed, so only the place is left to
  // blame.
  const std::vector<Case> cases = {
      {"paid", GameMode::kTeamFight, true, 2, 1, 1, 3, 80, true, ""},
      {"local network", GameMode::kTeamFight, false, 1, 1, 0, 3, 0, false,
       "Games on the local network pay no coins or experience."},
      {"alone", GameMode::kTeamFight, true, 1, 1, 0, 1, 0, false,
       "Nobody else played this match, and a match pays only when there is someone to beat."},
      {"alone in co-op counts the score", GameMode::kCoop, true, 1, 0, 0, 3, 1500, false,
       "A score of 2000 earns a reward; yours was 1500."},
      {"no team won", GameMode::kCapturePoints, true, 2, 2, 0, 4, 60, false,
       "Neither team won, and only a winning team is paid."},
      {"team lost", GameMode::kTeamFight, true, 2, 2, 1, 4, 60, false,
       "Your team lost, and only a winning team is paid."},
      {"a lost team at level 1 is told as every other player of the match", GameMode::kTeamFight, true, 2, 2, 1, 1, 30,
       false, "Your team lost, and only a winning team is paid."},
      {"a draw at level 1 too", GameMode::kTeamFight, true, 3, 1, 0, 1, 0, false,
       "Neither team won, and only a winning team is paid."},
      {"score reset between matches reads 0", GameMode::kFreeForAll, true, 3, 0, 0, 4, -1, false,
       "A score of 50 earns a reward; yours was 0."},
      {"last standing", GameMode::kLastStanding, true, 4, 0, 0, 4, 0, false, "Only the last player standing is paid."},
      {"place beyond the table", GameMode::kFreeForAll, true, 3, 0, 0, 4, 70, false,
       "Your place in this match earns nothing."},
  };
  const Ref<MatchNetworkPlayer> me = Participant();
  const Ref<MatchNetworkPlayer> other = Participant();
  MatchType::Current().IsMultiplayer = true;
  for (const Case& c : cases) {
    MatchModeState::set_CurrentMode(c.mode);
    MatchType::Current().IsInternetMatch = c.online;
    // The participant keeps its own mark of how it is connected, and it is kept in step with the
    // match's.
    me->viaRoomService = c.online;
    MatchSceneInitializer::networkPlayers = {me};
    // The same second participant is listed again and again: for 4 players the list holds the
    // local one and three references to the other.
    for (int i = 1; i < c.players; ++i)
      MatchSceneInitializer::networkPlayers.push_back(other);
    // One participant serves all cases, so every field that a case names is overwritten here and
    // nothing carries over from the case before.
    me->team = c.team;
    me->winningTeam = c.winningTeam;
    me->level = c.level;
    me->score = c.score;
    me->rewardsGranted = c.granted;
    EXPECT_EQ(me->settlement->UnpaidReason(), c.reason) << c.what;
  }
  // The match state is static, so later tests in the same process would otherwise start from the
  // last case's mode and list.
  MatchSceneInitializer::networkPlayers.clear();
  MatchType::Current().IsMultiplayer = false;
  MatchType::Current().IsInternetMatch = true;
  MatchModeState::set_CurrentMode(GameMode::kFreeForAll);
}

}  // namespace
}  // namespace quenzo
