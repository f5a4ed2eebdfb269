/*
 * Decides whether a match counts for the league, turns its outcome into a placement and hands that
 * to LeagueProgress. The preview and the applied change both go through CountedPlacement, which
 * checks eligibility and then takes either the preset record or the one built by PlaceRecord.
 * LeagueCondition has the last word unless the preset is used. The counters and flags are kept in
 * the shared MatchNetworkPlayer, so each result depends on its state at the moment of the call.
 */
#include "game/match/network/participant_league.h"

#include "engine/device/player_prefs.h"
#include "game/core/definitions/rules/scoring_rules.h"
#include "game/match/matchmaking/connect_screen_controller.h"
#include "game/match/matchmaking/match_mode_state.h"
#include "game/match/modes/duel_controller.h"
#include "game/match/network/match_network_player.h"
#include "game/match/network/match_settlement.h"
#include "game/match/network/participant_sides.h"
#include "game/match/player/player_controller.h"
#include "game/match/setup/match_scene_initializer.h"
#include "game/progression/league/league_progress.h"
#include "protocol/game_modes.h"

namespace quenzo {

namespace {

float PlaySeconds() {
  const Ref<PlayerController> local = PlayerController::Local();
  return local ? local->totalPlayTime : 0;
}

}  // namespace

QUENZO_REGISTER(ParticipantLeague);

void ParticipantLeague::Describe(Schema<ParticipantLeague>& schema) {
  schema.Required("participant", &ParticipantLeague::participant)
      .Method("ClearRatioCounters", &ParticipantLeague::ClearRatioCounters);
}

// Without deaths the kills themselves are the ratio, which avoids a division by zero: 5 kills and
// no deaths give 5, 3 kills and 2 deaths give 1.5.
float ParticipantLeague::KillDeathRatio() const {
  if (MatchNetworkPlayer::MatchMode() == GameMode::kCoop) return 1;
  if (participant->ratioDeaths != 0)
    return static_cast<float>(participant->ratioKills) / static_cast<float>(participant->ratioDeaths);
  return static_cast<float>(participant->ratioKills);
}

void ParticipantLeague::CountKill() {
  ++participant->ratioKills;
}

void ParticipantLeague::CountDeath() {
  ++participant->ratioDeaths;
}

void ParticipantLeague::ClearRatioCounters() {
  participant->ratioKills = participant->ratioDeaths = 0;
}

bool ParticipantLeague::IsLeagueEligible() const {
  if (MatchNetworkPlayer::IsUnrankedMatch() || !LeagueProgress::get_Instance() || !participant->playerController)
    return false;
  if (MatchNetworkPlayer::OnPeacefulMap()) return false;
  return !(MatchNetworkPlayer::MatchMode() == GameMode::kLastStanding && participant->leftToResults);
}

MatchPlacement ParticipantLeague::PlaceRecord() const {
  const int localPlace = participant->LocalPlace();
  const int players = static_cast<int>(MatchSceneInitializer::networkPlayers.size());
  const int leader = participant->sides->LeadingTeam();
  const bool teamWon =
      participant->settlement->WinRule(localPlace, leader, participant->kills, participant->score, false);
  MatchPlacement record;
  if (!GameMode::IsTeamMode(MatchModeState::get_CurrentMode())) {
    if (MatchNetworkPlayer::MatchMode() == GameMode::kLastStanding) {
      record.players = participant->playerCount;
      // TakeStartingPlace sets playerCount as the player spawns. With 4 players a local place of 6
      // becomes 3; the inner max keeps the upper bound from falling below 0, as std::clamp
      // requires.
      record.place = std::clamp(localPlace, 0, std::max(participant->playerCount - 1, 0));
    } else {
      record.players = players;
      record.place = localPlace;
      record.bonusOnly = MatchNetworkPlayer::MatchMode() == GameMode::kDuel && participant->settlement->DuelTie();
    }
    // Places count from 0 and the half is rounded down: of 5 players, places 0 and 1 win, and a
    // player alone does not.
    record.isWin = localPlace < record.players / 2;
    return record;
  }
  const int blue = ParticipantSides::CountTeam(1);
  // Both sides are counted as if they were as large as the larger one, so losers rank behind every
  // possible winner. With 3 against 2, larger is 3: the record has 6 players, and a loser at local
  // place 1 gets place 4.
  const int larger = std::max(blue, players - blue);
  record.place = teamWon ? localPlace : localPlace + larger;
  record.players = 2 * larger;
  record.isWin = teamWon;
  record.bonusOnly = leader == 0;
  return record;
}

bool ParticipantLeague::LeagueCondition(bool won, bool tie) const {
  if (MatchNetworkPlayer::MatchMode() == GameMode::kDuel) {
    if (tie) return false;
    return won || (DuelController::instance &&
                   DuelController::instance->ElapsedSeconds() >= ScoringRules::Get().leagueLossLeastDuelSeconds);
  }
  // A loss counts at once here, but a win needs at least one kill.
  if (MatchNetworkPlayer::MatchMode() == GameMode::kLastStanding) return !won || participant->kills > 0;
  return won || PlaySeconds() >= ScoringRules::Get().leagueLossLeastSeconds;
}

std::optional<MatchPlacement> ParticipantLeague::CountedPlacement(bool usePreset) const {
  if (!IsLeagueEligible()) return std::nullopt;
  // Someone who neither scored nor killed is left out, except in last player standing or with the
  // preset record.
  if (!usePreset && MatchNetworkPlayer::MatchMode() != GameMode::kLastStanding && participant->score <= 0 &&
      participant->playerController && participant->playerController->tallies.get_KillCount() <= 0) {
    return std::nullopt;
  }
  return usePreset ? MatchPlacement::get_Default() : PlaceRecord();
}

LeagueChange ParticipantLeague::ApplyLeagueChange(bool leaving) {
  const Ref<LeagueProgress> league = LeagueProgress::get_Instance();
  if (!league) return {};
  LeagueChange change = league->SnapshotChange();
  const std::optional<MatchPlacement> record = CountedPlacement(participant->usePresetRecord);
  if (!record) return change;
  // A win is not applied on leaving; the snapshot taken above is then returned unchanged.
  if ((!record->isWin || !leaving) &&
      (participant->usePresetRecord || LeagueCondition(record->isWin, record->bonusOnly))) {
    change = league->ApplyMatchResult(record->players, record->place, record->bonusOnly, KillDeathRatio());
  }
  // The loss is written to the preferences and saved at once, so that it outlasts the match being
  // left.
  if (MatchNetworkPlayer::MatchMode() == GameMode::kDuel && leaving && change.get_PointsGained() < 0) {
    PlayerPrefs::SetInt(MatchNetworkPlayer::kDuelLeavePenaltyKey, change.get_PointsGained());
    PlayerPrefs::Save();
  }
  return change;
}

void ParticipantLeague::ApplyLeagueChangeOnLeave() {
  if (!participant->playerController) return;
  const int mode = MatchModeState::get_CurrentMode();
  // These modes ask for the least play time before anything else; the others leave such checks to
  // LeagueCondition.
  if (mode == GameMode::kCoop || GameMode::IsTeamMode(mode)) {
    if (PlaySeconds() > ScoringRules::Get().leagueLossLeastSeconds) ApplyLeagueChange(true);
    return;
  }
  ApplyLeagueChange(true);
}

int ParticipantLeague::PreviewLeaguePoints(bool usePreset) const {
  const Ref<LeagueProgress> league = LeagueProgress::get_Instance();
  // Without league progress the record stays empty, so the return below it also guards the later
  // use of league.
  const std::optional<MatchPlacement> record = league ? CountedPlacement(usePreset) : std::nullopt;
  if (!record) return 0;
  if (!usePreset && !LeagueCondition(record->isWin, record->bonusOnly)) return 0;
  return league->ComputeMatchPoints(record->players, record->place, record->bonusOnly, KillDeathRatio());
}

}  // namespace quenzo
