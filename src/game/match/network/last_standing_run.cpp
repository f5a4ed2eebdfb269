/*
 * Runs the last-standing mode for one participant: its start, its countdown text and its three
 * endings, by a winner, by time or by leaving. UpdateLastStanding follows the shared match timer
 * and begins a run once per get-ready phase. The endings mark the participant's state, and winning
 * and leaving are also told to the other devices. The finishedPlay flag links the two halves,
 * because while it is set no new run begins here.
 */
#include "game/match/network/last_standing_run.h"

#include "engine/net/multiplayer.h"
#include "engine/net/network_view.h"
#include "game/localization/localizer.h"
#include "game/match/modes/match_timer.h"
#include "game/match/network/match_network_player.h"
#include "game/match/network/match_settlement.h"
#include "game/match/network/participant_league.h"
#include "game/match/network/participant_spawning.h"
#include "game/match/player/network_player_link.h"
#include "game/match/player/player_controller.h"
#include "game/match/player/player_menus.h"
#include "game/match/results/match_result_sequence.h"
#include "game/match/results/match_table_screen.h"
#include "game/match/setup/match_scene_initializer.h"
#include "game/menus/armoury/armoury_visibility.h"
#include "game/progression/levels/player_experience.h"
#include "protocol/game_modes.h"

namespace quenzo {

QUENZO_REGISTER(LastStandingRun);

void LastStandingRun::Describe(Schema<LastStandingRun>& schema) {
  schema.Required("participant", &LastStandingRun::participant)
      .Remote("ReceiveLeftToResults", &LastStandingRun::ReceiveLeftToResults)
      .Remote("ReceiveWinner", &LastStandingRun::ReceiveWinner);
}

void LastStandingRun::DeclareWinner() {
  participant->declaredWinner = true;
  // Buffered, so that those who join later also learn of the winner.
  participant->networkView->RPC(&LastStandingRun::ReceiveWinner, RpcTarget::AllBuffered, participant->nickname);
}

void LastStandingRun::ReceiveWinner(std::string winner) {
  // Ignores calls from anyone but this participant's owner, and names longer than the game allows.
  if (!participant->IsCalledByOwner() || winner.size() > MatchNetworkPlayer::kLongestName) return;
  participant->finishedPlay = true;
  // The finished mark above goes on the participant who sent the call, but the result is settled
  // on this device's own participant, and only while it has a player.
  if (const Ref<MatchNetworkPlayer> local = MatchNetworkPlayer::Local(); local && PlayerController::Local()) {
    local->settlement->EndMatch(winner, 0, 0, 0);
  }
}

Routine LastStandingRun::TimeUpRoutine() {
  // Waits until both the armoury and the score table are closed; nothing is marked as finished
  // before that.
  while (ArmouryVisibility::IsLobbyShown() ||
         (PlayerController::Local() && PlayerController::Local()->menus->scoreTableOpen)) {
    co_await NextFrame();
  }
  participant->finishedPlay = true;
  participant->timeRanOut = true;
  participant->spawning->SetWaiting(true);
  participant->OfferNextMaps();
  participant->spawning->ShowOverview(true);
  for (const Ref<PlayerController>& player : MatchSceneInitializer::players) {
    if (player && player->networkLink->recordObject) Destroy(player->networkLink->recordObject);
  }
  if (participant->tableScreen)
    participant->tableScreen->ShowMatchResult(Localizer::Get("match.timeUp"), TeamOutcome::None, false);
}

void LastStandingRun::LeaveToResults() {
  if (participant->viaRoomService) participant->OfferNextMaps(true);
  MatchSettlement::CountFinishedMatch(GameMode::kLastStanding, participant->settlement->StopPlayTime());
  participant->spawning->ShowOverview(true);
  participant->spawning->SetWaiting(true);
  // Applied before the result is shown, because the result screen displays the change it returns.
  const LeagueChange change = participant->league->ApplyLeagueChange(false);
  participant->networkView->RPC(&LastStandingRun::ReceiveLeftToResults, RpcTarget::Others);
  // The call above reaches only the others, so the own mark is set by hand.
  participant->leftToResults = true;
  if (participant->tableScreen) participant->tableScreen->result->ShowLeftResult(Localizer::Get("match.over"), change);
}

void LastStandingRun::ReceiveLeftToResults() {
  // Marks this device's copy of the participant who left, not the local player's.
  if (participant->IsCalledByOwner()) participant->leftToResults = true;
}

// A new run begins on the same map once the timer says so.
void LastStandingRun::UpdateLastStanding() {
  if (MatchNetworkPlayer::MatchMode() != GameMode::kLastStanding) return;
  const Ref<MatchTimer> timer = MatchTimer::get_Instance();
  if (!timer) return;
  if (!timer->matchRunning && !timer->getReadyStarted && participant->tableScreen) {
    participant->tableScreen->SetLastStandingText(Localizer::Get("match.waitingForPlayers"));
  } else if (timer->matchRunning && participant->tableScreen) {
    // Whole seconds, never below zero: 125.7 left becomes 125 and reads 2:05.
    const int seconds = std::max(0, static_cast<int>(timer->timeLeft));
    participant->tableScreen->SetLastStandingText(
        fmt::format("{}{}:{:02}", Localizer::Get("match.timeLeft"), seconds / 60, seconds % 60));
  }
  // Goes on only when the get-ready phase has begun, its start has not been handled yet and this
  // participant is not finished. Setting startHandled below keeps the following frames from
  // starting the same run again.
  if (!timer->getReadyStarted || timer->startHandled || participant->finishedPlay) return;
  Log::Info("A run of last player standing begins");
  timer->startHandled = true;
  participant->spawning->SetMatchOver(false);
  participant->ZeroScore();
  participant->timeRanOut = false;
  // Those who waited for the round stood about in the lobby; the round begins afresh, each at its own place.
  // The body goes at the end of the frame; the player is gone from now on.
  if (const Ref<PlayerController> player = PlayerController::Local())
    Multiplayer::Destroy(player->myTransform->gameObject());
  // Clearing the reference now keeps later code in this frame from finding the old body through
  // Local().
  PlayerController::SetLocal(nullptr);
  participant->spawning->StartSpawn();
  // The score was zeroed above, so this sends the new run's count and not the last one's.
  participant->SendKillsToPlayer();
  participant->ArmCounter();
}

}  // namespace quenzo
