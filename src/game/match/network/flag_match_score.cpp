/*
 * Counts captured flags for both teams and ends the match when the clock runs out. A capture goes
 * out from the participant who made it as two remote calls, one for the effect at the base and one
 * for the team's new total; receivers accept them only from that participant's owner. The totals
 * are written into the participants' own score fields, which the clock step compares to find the
 * winning side. That step also sets out the flags in matches run through the room service.
 */
#include "game/match/network/flag_match_score.h"

#include "engine/base/random.h"
#include "engine/net/multiplayer.h"
#include "engine/net/network_view.h"
#include "engine/net/rooms/realtime_network.h"
#include "engine/scene/game_time.h"
#include "engine/scene/resources.h"
#include "engine/ui/ui_label.h"
#include "game/core/definitions/rules/mode_rules.h"
#include "game/items/inventory/item_manager.h"
#include "game/match/flags/capture_flag.h"
#include "game/match/hud/match_hud.h"
#include "game/match/matchmaking/connect_screen_controller.h"
#include "game/match/modes/capture_score_controller.h"
#include "game/match/modes/team_color_label.h"
#include "game/match/modes/team_side.h"
#include "game/match/movement/first_person_movement.h"
#include "game/match/network/match_network_player.h"
#include "game/match/network/match_settlement.h"
#include "game/match/network/network_time_sync.h"
#include "game/match/player/flag_carrier.h"
#include "game/match/player/player_controller.h"
#include "game/match/player_parts/name_plate.h"
#include "game/match/setup/match_scene_initializer.h"
#include "game/match/state/match_scores.h"
#include "game/online/config/experiment_cohort.h"
#include "game/progression/rating/match_rating.h"
#include "game/progression/rating/performance_balancer.h"
#include "protocol/game_modes.h"

namespace quenzo {

namespace {

constexpr float kCaptureEffectHeight = 0.22f;
constexpr char kOwnCaptureEffect[] = "match/flags/capture_own";
constexpr char kEnemyCaptureEffect[] = "match/flags/capture_enemy";
constexpr char kBlueBaseTag[] = "BlueBase";
constexpr char kRedBaseTag[] = "RedBase";
// The highest team total accepted from a remote call.
constexpr int kLargestTeamScore = 1'000'000;
constexpr double kFlagClockMargin = 0.1;
constexpr float kFlagEndStopDelay = 0.5f;  // Seconds.

const char* BaseTag(int team) {
  return team == TeamSide::kBlue ? kBlueBaseTag : kRedBaseTag;
}

// The side ahead, blue's score given first; none when they are level.
template <class Number>
int Compare(Number blue, Number red) {
  if (blue == red) return TeamSide::kNone;
  return blue > red ? TeamSide::kBlue : TeamSide::kRed;
}

}  // namespace

QUENZO_REGISTER(FlagMatchScore);

void FlagMatchScore::Describe(Schema<FlagMatchScore>& schema) {
  schema.Required("participant", &FlagMatchScore::participant)
      .Method("StopBodyAfterFlagMatch", &FlagMatchScore::StopBodyAfterFlagMatch)
      .Remote("ReceiveTeamScore", &FlagMatchScore::ReceiveTeamScore)
      .Remote("ReceiveFlagCapture", &FlagMatchScore::ReceiveFlagCapture)
      .Remote("ReceiveTeamScoreReset", &FlagMatchScore::ReceiveTeamScoreReset);
}

void FlagMatchScore::FlagCaptured() {
  ++participant->kills;
  MatchScores::Current().set_MatchKills(participant->kills);
  participant->networkView->RPC(&FlagMatchScore::ReceiveFlagCapture, RpcTarget::All, participant->team);
  // Sends the new total and not an increase, so receiving it twice does no harm: with blue at 2, a
  // blue capture sends 3. The sum is made before the call goes out, so the sender's own copy has
  // not yet been raised by it.
  participant->networkView->RPC(
      &FlagMatchScore::ReceiveTeamScore, RpcTarget::All, participant->team,
      (participant->team == TeamSide::kBlue ? participant->team1Score : participant->team2Score) + 1);
  participant->SendKillsToPlayer();
}

void FlagMatchScore::ReceiveTeamScore(int scoringTeam, int value) {
  // Drops a call that did not come from this participant's owner, and totals outside 0 to
  // 1,000,000; both ends are allowed.
  if (!participant->IsCalledByOwner() || value < 0 || value > kLargestTeamScore) return;
  // Each listed participant gets the total, since the clock reads the scores from the participant
  // it runs on, not from the one who captured.
  for (const Ref<MatchNetworkPlayer>& player : MatchSceneInitializer::networkPlayers) {
    if (!player) continue;
    (scoringTeam == TeamSide::kBlue ? player->team1Score : player->team2Score) = value;
  }
}

void FlagMatchScore::ReceiveFlagCapture(int scoringTeam) {
  // The side is checked first because BaseTag gives the red base for anything that is not blue.
  if (!participant->IsCalledByOwner() || !TeamSide::IsSide(scoringTeam)) return;
  const Ref<GameObject> base = GameObject::FindWithTag(BaseTag(scoringTeam));
  const Ref<MatchNetworkPlayer> local = MatchNetworkPlayer::Local();
  if (!base) return;
  // Without a local participant the capture counts as the enemy's, so that effect is shown.
  const bool ours = local && local->team == scoringTeam;
  const Ref<GameObject> effect = Resources::Load<GameObject>(ours ? kOwnCaptureEffect : kEnemyCaptureEffect);
  if (effect) {
    Instantiate(effect, base->transform()->position() + Vector3::up * kCaptureEffectHeight,
                base->transform()->rotation());
  }
}

void FlagMatchScore::ResetTeamScoresOnOthers() {
  // The sender is not among the receivers, so its own scores stay as they are here.
  participant->networkView->RPC(&FlagMatchScore::ReceiveTeamScoreReset, RpcTarget::Others);
}

void FlagMatchScore::ReceiveTeamScoreReset() {
  if (!participant->IsCalledByOwner()) return;
  if (const Ref<MatchNetworkPlayer> local = MatchNetworkPlayer::Local()) local->team1Score = local->team2Score = 0;
}

void FlagMatchScore::SpawnFlagBases() {
  // The clock step calls this again and again; once teamOneFlag is there, no further pair is set
  // out. Only the master client goes on, so the devices don't each create flags.
  if (!RoomNetwork::isMasterClient() || MatchSceneInitializer::teamOneFlag) return;
  const Ref<GameObject> blue = GameObject::FindWithTag(kBlueBaseTag);
  const Ref<GameObject> red = GameObject::FindWithTag(kRedBaseTag);
  // Both bases must be found before either flag is created, so a map lacking one gets no flags at
  // all.
  if (!blue || !red) return;
  RoomNetwork::InstantiateSceneObject(CaptureFlag::kTeamOnePrefab, blue->transform()->position(),
                                      blue->transform()->rotation());
  RoomNetwork::InstantiateSceneObject(CaptureFlag::kTeamTwoPrefab, red->transform()->position(),
                                      red->transform()->rotation());
}

// Capture the flag ends by the clock here, the teams' captures deciding.
void FlagMatchScore::UpdateFlagMatchClock() {
  if (MatchNetworkPlayer::MatchMode() != GameMode::kCaptureTheFlag) return;
  if (participant->viaRoomService) SpawnFlagBases();
  const Ref<NetworkTimeSync> clock = NetworkTimeSync::instance;
  if (!clock || participant->matchEnded) return;
  const double remainingTime = std::max(clock->timeLeft, 0.0);
  const Ref<PlayerController> local = PlayerController::Local();
  // The match counts as over below 0.1 s: 0.05 left goes on to the ending, 0.1 does not yet.
  if (remainingTime >= kFlagClockMargin || !local) return;
  const Ref<FirstPersonMovement> movement = local->myTransform->GetComponent<FirstPersonMovement>();
  // The movement's enabled state keeps the ending to one run. It is switched off just below, so
  // the next frames return here and don't settle the match again.
  if (!movement || !movement->enabled()) return;
  // The player stands still at once, the HUD goes, and the rest of the body stops a moment later.
  movement->set_enabled(false);
  if (local->hud) local->hud->transform()->root()->gameObject()->SetActive(false);
  Invoke(&FlagMatchScore::StopBodyAfterFlagMatch, kFlagEndStopDelay);
  if (const Ref<Room> room = RoomNetwork::room()) {
    room->SetCustomProperties({{ConnectScreenController::MatchTimeKey, NetworkTimeSync::kMatchFinished}});
  }
  // The winner's name is empty because a side wins here, not a player: 3 to 1 gives blue, 2 to 2
  // gives no side.
  participant->settlement->EndMatch("", Compare(participant->team1Score, participant->team2Score),
                                    participant->team1Score, participant->team2Score);
}

void FlagMatchScore::StopBodyAfterFlagMatch() {
  // The local player is looked up afresh, as it may have gone during the delay.
  if (const Ref<PlayerController> local = PlayerController::Local()) local->set_enabled(false);
}

}  // namespace quenzo
