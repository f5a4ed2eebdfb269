/*
 * Ends and restarts a last-standing run. A winner's RPC, the clock running out and the player
 * leaving for the results are separate paths to a result on the table screen, and they leave
 * finishedPlay, timeRanOut and leftToResults behind for the scoring and league code to read.
 * UpdateLastStanding is polled from Update: it keeps the status text current and, when the timer
 * asks for a start, clears the old run and spawns a new body.
 */
#include "engine/net/multiplayer.h"
#include "engine/net/network_view.h"
#include "game/localization/localizer.h"
#include "game/match/modes/match_timer.h"
#include "game/match/network/match_network_player.h"
#include "game/match/player/network_player_link.h"
#include "game/match/player/player_controller.h"
#include "game/match/player/player_menus.h"
#include "game/match/results/match_result_sequence.h"
#include "game/match/results/match_table_screen.h"
#include "game/match/setup/match_scene_initializer.h"
#include "game/match/state/mode_flags.h"
#include "game/menus/armoury/armoury_visibility.h"
#include "game/progression/levels/player_experience.h"

namespace quenzo {

// declaredWinner is set before the call because receiving it can lead to EndMatch, where WinRule
// asks for this flag together with at least one kill.
void MatchNetworkPlayer::DeclareWinner() {
  declaredWinner = true;
  networkView->RPC(&MatchNetworkPlayer::ReceiveWinner, RpcTarget::AllBuffered, nickname);
}

// The call arrives on the declaring player's copy, but the match is ended through the local
// player, whose own score and rewards have to be settled.
void MatchNetworkPlayer::ReceiveWinner(std::string winner) {
  if (!IsCalledByOwner() || winner.size() > kLongestName) return;
  finishedPlay = true;
  if (const Ref<MatchNetworkPlayer> local = Local(); local && PlayerController::Local()) {
    local->EndMatch(winner, 0, 0, 0);
  }
}

Routine MatchNetworkPlayer::TimeUpRoutine() {
  // The result waits until neither the lobby nor the score table is open.
  while (ArmouryVisibility::IsLobbyShown() ||
         (PlayerController::Local() && PlayerController::Local()->menus->scoreTableOpen)) {
    co_await NextFrame();
  }
  finishedPlay = true;
  timeRanOut = true;
  SetWaiting(true);
  // std::exchange sets the flag and returns its old value, so the choices are not opened again
  // while it stays set. Without a table screen the flag is left alone.
  if (tableScreen && !std::exchange(suggestionsShown, true)) tableScreen->ShowMapChoices(true);
  ShowOverview(true);
  for (const Ref<PlayerController>& player : MatchSceneInitializer::players) {
    if (player && player->networkLink->recordObject) Destroy(player->networkLink->recordObject);
  }
  if (tableScreen) tableScreen->ShowMatchResult(Localizer::Get("match.timeUp"), TeamOutcome::None, false);
}

void MatchNetworkPlayer::LeaveToResults() {
  if (viaRoomService && tableScreen) {
    tableScreen->ShowMapChoices(true);
    suggestionsShown = true;
  }
  CountFinishedMatch(GameMode::kLastStanding, StopPlayTime());
  ShowOverview(true);
  SetWaiting(true);
  // Must come before leftToResults is set: IsLeagueEligible refuses a last-standing player who has
  // that flag, and the league change would be lost.
  const LeagueChange change = ApplyLeagueChange(false);
  networkView->RPC(&MatchNetworkPlayer::ReceiveLeftToResults, RpcTarget::Others);
  leftToResults = true;
  if (tableScreen) tableScreen->result->ShowLeftResult(Localizer::Get("match.over"), change);
}

void MatchNetworkPlayer::ReceiveLeftToResults() {
  if (IsCalledByOwner()) leftToResults = true;
}

// A new run begins on the same map once the timer says so.
void MatchNetworkPlayer::UpdateLastStanding() {
  if (!ModeFlags::Current().isLastStanding) return;
  const Ref<MatchTimer> timer = MatchTimer::get_Instance();
  if (!timer) return;
  if (!timer->matchRunning && !timer->getReadyStarted && tableScreen) {
    tableScreen->SetLastStandingText(Localizer::Get("match.waitingForPlayers"));
  } else if (timer->matchRunning && tableScreen) {
    // 125.7 seconds left become 125 and read "2:05"; a negative remainder reads "0:00".
    const int seconds = std::max(0, static_cast<int>(timer->timeLeft));
    tableScreen->SetLastStandingText(
        fmt::format("{}{}:{:02}", Localizer::Get("match.timeLeft"), seconds / 60, seconds % 60));
  }
  if (!timer->getReadyStarted || timer->startHandled || finishedPlay) return;
  Log::Info("A run of last player standing begins");
  // Set at once, so that the next frame does not start the same run again.
  timer->startHandled = true;
  SetMatchOver(false);
  ZeroScore();
  timeRanOut = false;
  // Those who waited for the round stood about in the lobby; the round begins afresh, each at its own place.
  // The body goes at the end of the frame; the player is gone from now on.
  if (const Ref<PlayerController> player = PlayerController::Local())
    Multiplayer::Destroy(player->myTransform->gameObject());
  PlayerController::SetLocal(nullptr);
  StartSpawn();
  SendKillsToPlayer();
  ArmCounter();
}

}  // namespace quenzo
