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
#include "game/match/network/network_time_sync.h"
#include "game/match/player/flag_carrier.h"
#include "game/match/player/player_controller.h"
#include "game/match/player_parts/name_plate.h"
#include "game/match/setup/match_scene_initializer.h"
#include "game/match/state/match_scores.h"
#include "game/match/state/mode_flags.h"
#include "game/online/config/experiment_cohort.h"
#include "game/progression/rating/match_rating.h"
#include "game/progression/rating/performance_balancer.h"

namespace quenzo {

namespace {

constexpr float kCaptureEffectHeight = 0.22f;
constexpr char kOwnCaptureEffect[] = "match/flags/capture_own";
constexpr char kEnemyCaptureEffect[] = "match/flags/capture_enemy";
constexpr char kBlueBaseTag[] = "BlueBase";
constexpr char kRedBaseTag[] = "RedBase";
constexpr int kLargestTeamScore = 1'000'000;
constexpr double kFlagClockMargin = 0.1;
constexpr float kFlagEndStopDelay = 0.5f;  // Seconds.

bool IsTeamMode() {
  return ModeFlags::Current().isTeamFight || ModeFlags::Current().isCaptureTheFlag ||
         ModeFlags::Current().isCapturePoints;
}

const char* BaseTag(int team) {
  return team == TeamSide::kBlue ? kBlueBaseTag : kRedBaseTag;
}

// The side ahead, blue's score given first; none when they are level.
template <class Number>
int Compare(Number blue, Number red) {
  if (blue == red) return TeamSide::kNone;
  return blue > red ? TeamSide::kBlue : TeamSide::kRed;
}

void PlaceInTeamList(const Ref<PlayerController>& player, int team) {
  std::erase(team == TeamSide::kBlue ? MatchSceneInitializer::teamTwoPlayers : MatchSceneInitializer::teamOnePlayers,
             player);
  if (!TeamSide::IsSide(team)) return;
  auto& side = team == TeamSide::kBlue ? MatchSceneInitializer::teamOnePlayers : MatchSceneInitializer::teamTwoPlayers;
  if (std::ranges::find(side, player) == side.end()) side.push_back(player);
}

}  // namespace

void MatchNetworkPlayer::SendTeamToPlayer(NetworkPlayer player) {
  if (!networkView || !isMultiplayer) return;
  if (player && viaRoomService) {
    networkView->RPC(&MatchNetworkPlayer::ReceiveTeam, player, team, previousTeam);
  } else {
    networkView->RPC(&MatchNetworkPlayer::ReceiveTeam, RpcTarget::Others, team, previousTeam);
  }
}

void MatchNetworkPlayer::ReceiveTeam(int current, int previous) {
  if (!IsCalledByOwner() || current < kReset || current > 2 || previous < kReset || previous > 2) return;
  team = current;
  previousTeam = previous;
  ApplyTeamToBody();
  // A player's plate is always one of the pool's; walking the whole scene for it would take milliseconds.
  if (!playerController || !NamePlatePool::instance) return;
  for (const Ref<NamePlate>& plate : NamePlatePool::instance->get_Plates()) {
    if (!plate || !plate->gameObject()->activeInHierarchy()) continue;
    if (plate->kind != NamePlateKind::Player || plate->target != playerController->transform()) continue;
    if (const Ref<TeamColorLabel> colour = plate->nameLabel->GetComponent<TeamColorLabel>()) colour->SetTeamColor(team);
  }
}

void MatchNetworkPlayer::ApplyTeamToBody() {
  if (!playerController) return;
  playerController->set_Team(team);
  PlaceInTeamList(playerController, team);
}

void MatchNetworkPlayer::StartPlaying() {
  keptScore = 0;
  SetScore(0);
  ArmCounter();
  kills = keptKills = 0;
  SendKillsToPlayer();
  // Online, the side for the next match is taken in turn, as on the first table: those who reach the table together
  // would otherwise each count the others on the sides they finished on.
  if (isMine && isMultiplayer && IsTeamMode() && team <= TeamSide::kNone) {
    sideToTake = true;
    sideWaitEnds = 0;
    return TakeSideInTurn();
  }
  AutoAssignTeam();
}

void MatchNetworkPlayer::AutoAssignTeam() {
  if (!isMine || !IsTeamMode()) return;
  // A room without rankings still needs two sides; the choice only differs in being left to the numbers.
  team = ChooseTeam();
  SendTeamToPlayer();
}

// A player who waits at the table before his first play takes his side as soon as the sides of all who came into the
// game before him have reached him: sides are taken one after another in the order of arrival, each counting those
// taken before it, so that no two choose at the same moment without knowing of each other, and every table in the
// room shows the sides at once and keeps them into play. One who came before and whose side has not come within
// kSideWaitSeconds holds the choice back no longer.
// Between two matches the side for the next one is taken the same way, from the moment the player reaches the table:
// it shows there beside what he scored in the last, on every table, before he presses Play.
void MatchNetworkPlayer::TakeSideInTurn() {
  if (!isMine || !isMultiplayer || restoreMatchState || !IsTeamMode()) return;
  const bool first = waitingToPlay && team == TeamSide::kNone;
  const bool next = sideToTake && team <= TeamSide::kNone;
  if (!first && !next) return;
  if (sideWaitEnds == 0) sideWaitEnds = Time::unscaledTime() + kSideWaitSeconds;
  if (!EarlierSidesKnown() && Time::unscaledTime() < sideWaitEnds) return;
  sideToTake = false;
  AutoAssignTeam();
}

bool MatchNetworkPlayer::EarlierSidesKnown() const {
  const int me = networkView->ownerId();
  for (const NetworkPlayer& player : Multiplayer::players()) {
    if (player.ID == me) return true;
    const auto copy = std::ranges::find_if(MatchSceneInitializer::networkPlayers, [&](const auto& other) {
      return other && other->networkView && other->networkView->ownerId() == player.ID;
    });
    // A side of -1 is that of a match just ended: its player takes one for the next match as he reaches the table.
    if (copy == MatchSceneInitializer::networkPlayers.end() || (*copy)->team <= TeamSide::kNone) return false;
  }
  return true;
}

int MatchNetworkPlayer::CountTeam(int side) {
  return static_cast<int>(std::ranges::count_if(MatchSceneInitializer::networkPlayers,
                                                [&](const auto& player) { return player && player->team == side; }));
}

int MatchNetworkPlayer::ChooseTeam() const {
  if (team > TeamSide::kNone) return team;
  const int blue = CountTeam(TeamSide::kBlue);
  const int red = CountTeam(TeamSide::kRed);
  if (red < blue) return TeamSide::kRed;
  if (blue < red) return TeamSide::kBlue;
  const float ratio = ExperimentCohort::UseBalancer ? PerformanceBalancer::get_Instance()->GetRatio()
                                                    : MatchRating::get_Instance().ComputeRatio();
  const int leading = LeadingTeam();
  if (leading == TeamSide::kNone) return Random::Range(TeamSide::kBlue, TeamSide::kRed + 1);
  if (ratio < 1) return leading;
  return TeamSide::Opposite(leading);
}

int MatchNetworkPlayer::LeadingTeam() const {
  if (ModeFlags::Current().isCaptureTheFlag) {
    const Ref<MatchNetworkPlayer> local = Local();
    return local ? Compare(local->team1Score, local->team2Score) : TeamSide::kNone;
  }
  if (ModeFlags::Current().isCapturePoints) {
    const Ref<CaptureScoreController> points = CaptureScoreController::instance;
    return points ? Compare(points->team1Points, points->team2Points) : TeamSide::kNone;
  }
  if (!playerController) return Compare(MatchScores::Current().teamOneScore, MatchScores::Current().teamTwoScore);
  const Ref<PlayerController> local = PlayerController::Local();
  return local ? Compare(local->tallies.get_RoundScoreA(), local->tallies.get_RoundScoreB()) : TeamSide::kNone;
}

// An oversized team gives one player to the other; so does a team that holds everyone, as when two players who came
// at once both drew the same side and found nobody to fight.
void MatchNetworkPlayer::RebalanceTeams() {
  if (!viaRoomService || !IsTeamMode() || team <= TeamSide::kNone) return;
  int members = 0;
  int others = 0;
  int highestOwner = 0;
  for (const Ref<MatchNetworkPlayer>& player : MatchSceneInitializer::networkPlayers) {
    if (!player || player->team <= TeamSide::kNone) continue;
    if (player->team != team) {
      ++others;
      continue;
    }
    ++members;
    highestOwner = std::max(highestOwner, player->networkView->ownerId());
  }
  if (ModeRules::Get().IsSideTooLarge(members, others) && highestOwner == networkView->ownerId()) SwitchTeam();
}

void MatchNetworkPlayer::SwitchTeam() {
  team = TeamSide::Opposite(team);
  SendTeamToPlayer();
  ZeroScore();
  if (const Ref<PlayerController> local = PlayerController::Local()) {
    LeaveFlagsOfOldSide(local);
    local->set_Team(team);
    PlaceInTeamList(local, team);
  }
}

// A player who changes sides takes no flag along, and finds the new side's base and flags anew.
void MatchNetworkPlayer::LeaveFlagsOfOldSide(const Ref<PlayerController>& local) {
  local->flagCarrier->LeaveSide();
}

void MatchNetworkPlayer::FlagCaptured() {
  ++kills;
  MatchScores::Current().set_MatchKills(kills);
  networkView->RPC(&MatchNetworkPlayer::ReceiveFlagCapture, RpcTarget::All, team);
  networkView->RPC(&MatchNetworkPlayer::ReceiveTeamScore, RpcTarget::All, team,
                   (team == TeamSide::kBlue ? team1Score : team2Score) + 1);
  SendKillsToPlayer();
}

void MatchNetworkPlayer::ReceiveTeamScore(int scoringTeam, int value) {
  if (!IsCalledByOwner() || value < 0 || value > kLargestTeamScore) return;
  for (const Ref<MatchNetworkPlayer>& player : MatchSceneInitializer::networkPlayers) {
    if (!player) continue;
    (scoringTeam == TeamSide::kBlue ? player->team1Score : player->team2Score) = value;
  }
}

void MatchNetworkPlayer::ReceiveFlagCapture(int scoringTeam) {
  if (!IsCalledByOwner() || !TeamSide::IsSide(scoringTeam)) return;
  const Ref<GameObject> base = GameObject::FindWithTag(BaseTag(scoringTeam));
  const Ref<MatchNetworkPlayer> local = Local();
  if (!base) return;
  const bool ours = local && local->team == scoringTeam;
  const Ref<GameObject> effect = Resources::Load<GameObject>(ours ? kOwnCaptureEffect : kEnemyCaptureEffect);
  if (effect) {
    Instantiate(effect, base->transform()->position() + Vector3::up * kCaptureEffectHeight,
                base->transform()->rotation());
  }
}

void MatchNetworkPlayer::ResetTeamScoresOnOthers() {
  networkView->RPC(&MatchNetworkPlayer::ReceiveTeamScoreReset, RpcTarget::Others);
}

void MatchNetworkPlayer::ReceiveTeamScoreReset() {
  if (!IsCalledByOwner()) return;
  if (const Ref<MatchNetworkPlayer> local = Local()) local->team1Score = local->team2Score = 0;
}

void MatchNetworkPlayer::SpawnFlagBases() {
  if (!ModeFlags::Current().isCaptureTheFlag || !RoomNetwork::isMasterClient() || MatchSceneInitializer::teamOneFlag)
    return;
  const Ref<GameObject> blue = GameObject::FindWithTag(kBlueBaseTag);
  const Ref<GameObject> red = GameObject::FindWithTag(kRedBaseTag);
  if (!blue || !red) return;
  RoomNetwork::InstantiateSceneObject(CaptureFlag::kTeamOnePrefab, blue->transform()->position(),
                                      blue->transform()->rotation());
  RoomNetwork::InstantiateSceneObject(CaptureFlag::kTeamTwoPrefab, red->transform()->position(),
                                      red->transform()->rotation());
}

// Capture the flag ends by the clock here, the teams' captures deciding.
void MatchNetworkPlayer::UpdateFlagMatchClock() {
  if (!ModeFlags::Current().isCaptureTheFlag) return;
  if (viaRoomService) SpawnFlagBases();
  const Ref<NetworkTimeSync> clock = NetworkTimeSync::instance;
  if (!clock || matchEnded) return;
  const double remainingTime = std::max(clock->timeLeft, 0.0);
  const Ref<PlayerController> local = PlayerController::Local();
  if (remainingTime >= kFlagClockMargin || !local) return;
  const Ref<FirstPersonMovement> movement = local->myTransform->GetComponent<FirstPersonMovement>();
  if (!movement || !movement->enabled()) return;
  // The player stands still at once, the HUD goes, and the rest of the body stops a moment later.
  movement->set_enabled(false);
  if (local->hud) local->hud->transform()->root()->gameObject()->SetActive(false);
  Invoke(&MatchNetworkPlayer::StopBodyAfterFlagMatch, kFlagEndStopDelay);
  if (const Ref<Room> room = RoomNetwork::room()) {
    room->SetCustomProperties({{ConnectScreenController::MatchTimeKey, NetworkTimeSync::kMatchFinished}});
  }
  EndMatch("", Compare(team1Score, team2Score), team1Score, team2Score);
}

void MatchNetworkPlayer::StopBodyAfterFlagMatch() {
  if (const Ref<PlayerController> local = PlayerController::Local()) local->set_enabled(false);
}

}  // namespace quenzo
