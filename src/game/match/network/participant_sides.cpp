#include "game/match/network/participant_sides.h"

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
#include "game/online/config/experiment_cohort.h"
#include "game/progression/rating/match_rating.h"
#include "game/progression/rating/performance_balancer.h"
#include "protocol/game_modes.h"

namespace quenzo {

namespace {

bool IsTeamMode() {
  return GameMode::IsTeamMode(MatchNetworkPlayer::MatchMode());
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

QUENZO_REGISTER(ParticipantSides);

void ParticipantSides::Describe(Schema<ParticipantSides>& schema) {
  schema.Required("participant", &ParticipantSides::participant).Remote("ReceiveTeam", &ParticipantSides::ReceiveTeam);
}

void ParticipantSides::SendTeamToPlayer(NetworkPlayer player) {
  if (!participant->networkView || !participant->isMultiplayer) return;
  if (player && participant->viaRoomService) {
    participant->networkView->RPC(&ParticipantSides::ReceiveTeam, player, participant->team, participant->previousTeam);
  } else {
    participant->networkView->RPC(&ParticipantSides::ReceiveTeam, RpcTarget::Others, participant->team,
                                  participant->previousTeam);
  }
}

void ParticipantSides::ReceiveTeam(int current, int previous) {
  if (!participant->IsCalledByOwner() || current < MatchNetworkPlayer::kReset || current > 2 ||
      previous < MatchNetworkPlayer::kReset || previous > 2)
    return;
  participant->team = current;
  participant->previousTeam = previous;
  ApplyTeamToBody();
  // A player's plate is always one of the pool's; walking the whole scene for it would take milliseconds.
  if (!participant->playerController || !NamePlatePool::instance) return;
  for (const Ref<NamePlate>& plate : NamePlatePool::instance->get_Plates()) {
    if (!plate || !plate->gameObject()->activeInHierarchy()) continue;
    if (plate->kind != NamePlateKind::Player || plate->target != participant->playerController->transform()) continue;
    if (const Ref<TeamColorLabel> colour = plate->nameLabel->GetComponent<TeamColorLabel>())
      colour->SetTeamColor(participant->team);
  }
}

void ParticipantSides::ApplyTeamToBody() {
  if (!participant->playerController) return;
  participant->playerController->set_Team(participant->team);
  PlaceInTeamList(participant->playerController, participant->team);
}

void ParticipantSides::StartPlaying() {
  participant->keptScore = 0;
  participant->SetScore(0);
  participant->ArmCounter();
  participant->kills = participant->keptKills = 0;
  participant->SendKillsToPlayer();
  // Online, the side for the next match is taken in turn, as on the first table: those who reach the table together
  // would otherwise each count the others on the sides they finished on.
  if (participant->isMine && participant->isMultiplayer && IsTeamMode() && participant->team <= TeamSide::kNone) {
    participant->sideToTake = true;
    participant->sideWaitEnds = 0;
    return TakeSideInTurn();
  }
  AutoAssignTeam();
}

void ParticipantSides::AutoAssignTeam() {
  if (!participant->isMine || !IsTeamMode()) return;
  // A room without rankings still needs two sides; the choice only differs in being left to the numbers.
  participant->team = ChooseTeam();
  SendTeamToPlayer();
}

// A player who waits at the table before his first play takes his side as soon as the sides of all who came into the
// game before him have reached him: sides are taken one after another in the order of arrival, each counting those
// taken before it, so that no two choose at the same moment without knowing of each other, and every table in the
// room shows the sides at once and keeps them into play. One who came before and whose side has not come within
// kSideWaitSeconds holds the choice back no longer.
// Between two matches the side for the next one is taken the same way, from the moment the player reaches the table:
// it shows there beside what he scored in the last, on every table, before he presses Play.
void ParticipantSides::TakeSideInTurn() {
  if (!participant->isMine || !participant->isMultiplayer || MatchNetworkPlayer::restoreMatchState || !IsTeamMode())
    return;
  const bool first = participant->waitingToPlay && participant->team == TeamSide::kNone;
  const bool next = participant->sideToTake && participant->team <= TeamSide::kNone;
  if (!first && !next) return;
  if (participant->sideWaitEnds == 0)
    participant->sideWaitEnds = Time::unscaledTime() + MatchNetworkPlayer::kSideWaitSeconds;
  if (!EarlierSidesKnown() && Time::unscaledTime() < participant->sideWaitEnds) return;
  participant->sideToTake = false;
  AutoAssignTeam();
}

bool ParticipantSides::EarlierSidesKnown() const {
  const int me = participant->networkView->ownerId();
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

int ParticipantSides::CountTeam(int side) {
  return static_cast<int>(std::ranges::count_if(MatchSceneInitializer::networkPlayers,
                                                [&](const auto& player) { return player && player->team == side; }));
}

int ParticipantSides::ChooseTeam() const {
  if (participant->team > TeamSide::kNone) return participant->team;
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

int ParticipantSides::LeadingTeam() const {
  const int mode = MatchNetworkPlayer::MatchMode();
  if (mode == GameMode::kCaptureTheFlag) {
    const Ref<MatchNetworkPlayer> local = MatchNetworkPlayer::Local();
    return local ? Compare(local->team1Score, local->team2Score) : TeamSide::kNone;
  }
  if (mode == GameMode::kCapturePoints) {
    const Ref<CaptureScoreController> points = CaptureScoreController::instance;
    return points ? Compare(points->team1Points, points->team2Points) : TeamSide::kNone;
  }
  if (!participant->playerController)
    return Compare(MatchScores::Current().teamOneScore, MatchScores::Current().teamTwoScore);
  const Ref<PlayerController> local = PlayerController::Local();
  return local ? Compare(local->tallies.get_RoundScoreA(), local->tallies.get_RoundScoreB()) : TeamSide::kNone;
}

// An oversized team gives one player to the other; so does a team that holds everyone, as when two players who came
// at once both drew the same side and found nobody to fight.
void ParticipantSides::RebalanceTeams() {
  if (!participant->viaRoomService || !IsTeamMode() || participant->team <= TeamSide::kNone) return;
  int members = 0;
  int others = 0;
  int highestOwner = 0;
  for (const Ref<MatchNetworkPlayer>& player : MatchSceneInitializer::networkPlayers) {
    if (!player || player->team <= TeamSide::kNone) continue;
    if (player->team != participant->team) {
      ++others;
      continue;
    }
    ++members;
    highestOwner = std::max(highestOwner, player->networkView->ownerId());
  }
  if (ModeRules::Get().IsSideTooLarge(members, others) && highestOwner == participant->networkView->ownerId())
    SwitchTeam();
}

void ParticipantSides::SwitchTeam() {
  participant->team = TeamSide::Opposite(participant->team);
  SendTeamToPlayer();
  participant->ZeroScore();
  if (const Ref<PlayerController> local = PlayerController::Local()) {
    LeaveFlagsOfOldSide(local);
    local->set_Team(participant->team);
    PlaceInTeamList(local, participant->team);
  }
}

// A player who changes sides takes no flag along, and finds the new side's base and flags anew.
void ParticipantSides::LeaveFlagsOfOldSide(const Ref<PlayerController>& local) {
  local->flagCarrier->LeaveSide();
}

}  // namespace quenzo
