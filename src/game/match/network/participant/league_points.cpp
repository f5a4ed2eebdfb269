/*
 * Decides whether a match counts for the league and turns its outcome into a placement that
 * LeagueProgress can score. CountedPlacement filters out matches that cannot count and builds the
 * record, and LeagueCondition then asks whether this win or loss was earned. ApplyLeagueChange
 * stores the result, while PreviewLeaguePoints passes the same gates and only computes the points.
 * Both depend on kills, score and team, so they have to run before those are reset for the next
 * match.
 */
#include "engine/device/player_prefs.h"
#include "game/core/definitions/rules/scoring_rules.h"
#include "game/match/matchmaking/connect_screen_controller.h"
#include "game/match/matchmaking/match_mode_state.h"
#include "game/match/modes/duel_controller.h"
#include "game/match/network/match_network_player.h"
#include "game/match/player/player_controller.h"
#include "game/match/setup/match_scene_initializer.h"
#include "game/match/state/match_type.h"
#include "game/match/state/mode_flags.h"
#include "game/progression/league/league_progress.h"

namespace quenzo {

namespace {

float PlaySeconds() {
  const Ref<PlayerController> local = PlayerController::Local();
  return local ? local->totalPlayTime : 0;
}

}  // namespace

// 6 kills and 4 deaths give 1.5; with no deaths the kills themselves are the ratio, so 6 kills
// give 6. Co-op counts as an even 1.
float MatchNetworkPlayer::KillDeathRatio() const {
  if (ModeFlags::Current().isCoop) return 1;
  if (ratioDeaths != 0) return static_cast<float>(ratioKills) / static_cast<float>(ratioDeaths);
  return static_cast<float>(ratioKills);
}

bool MatchNetworkPlayer::IsLeagueEligible() const {
  if (IsUnrankedMatch() || !LeagueProgress::get_Instance() || !playerController) return false;
  if (MatchType::Current().OnPeacefulMap) return false;
  return !(ModeFlags::Current().isLastStanding && leftToResults);
}

MatchPlacement MatchNetworkPlayer::PlaceRecord() const {
  const int localPlace = LocalPlace();
  const int players = static_cast<int>(MatchSceneInitializer::networkPlayers.size());
  const int leader = LeadingTeam();
  const bool teamWon = WinRule(localPlace, leader, kills, score, false);
  MatchPlacement record;
  if (!GameMode::IsTeamMode(MatchModeState::get_CurrentMode())) {
    if (ModeFlags::Current().isLastStanding) {
      record.players = playerCount;
      // The inner max keeps the upper bound from falling below 0, which std::clamp requires when
      // playerCount is 0.
      record.place = std::clamp(localPlace, 0, std::max(playerCount - 1, 0));
    } else {
      record.players = players;
      record.place = localPlace;
      record.bonusOnly = ModeFlags::Current().isDuel && DuelTie();
    }
    // Integer division: of 5 players, places 0 and 1 win. A player alone does not win, since 0 is
    // not below 0.
    record.isWin = localPlace < record.players / 2;
    return record;
  }
  const int blue = CountTeam(1);
  const int larger = std::max(blue, players - blue);
  // The losing side is placed behind the larger team's size. With 3 against 2, place 1 stays 1 for
  // the winners and becomes 4 for the losers, out of 6.
  record.place = teamWon ? localPlace : localPlace + larger;
  record.players = 2 * larger;
  record.isWin = teamWon;
  record.bonusOnly = leader == 0;
  return record;
}

// A tied duel does not count. Otherwise a win counts at once and a loss needs enough time played,
// except in last standing, where a loss counts at once and a win needs a kill.
bool MatchNetworkPlayer::LeagueCondition(bool won, bool tie) const {
  if (ModeFlags::Current().isDuel) {
    if (tie) return false;
    return won || (DuelController::instance &&
                   DuelController::instance->ElapsedSeconds() >= ScoringRules::Get().leagueLossLeastDuelSeconds);
  }
  if (ModeFlags::Current().isLastStanding) return !won || kills > 0;
  return won || PlaySeconds() >= ScoringRules::Get().leagueLossLeastSeconds;
}

// Empty means that nothing is to be counted. The preset skips the test for a player without score
// or kills, but not the eligibility test.
std::optional<MatchPlacement> MatchNetworkPlayer::CountedPlacement(bool usePreset) const {
  if (!IsLeagueEligible()) return std::nullopt;
  if (!usePreset && !ModeFlags::Current().isLastStanding && score <= 0 && playerController &&
      playerController->tallies.get_KillCount() <= 0) {
    return std::nullopt;
  }
  return usePreset ? MatchPlacement::get_Default() : PlaceRecord();
}

LeagueChange MatchNetworkPlayer::ApplyLeagueChange(bool leaving) {
  const Ref<LeagueProgress> league = LeagueProgress::get_Instance();
  if (!league) return {};
  LeagueChange change = league->SnapshotChange();
  const std::optional<MatchPlacement> record = CountedPlacement(usePresetRecord);
  if (!record) return change;
  // A win is not applied to a player who is leaving; a loss is.
  if ((!record->isWin || !leaving) && (usePresetRecord || LeagueCondition(record->isWin, record->bonusOnly))) {
    change = league->ApplyMatchResult(record->players, record->place, record->bonusOnly, KillDeathRatio());
  }
  // Saved to disk at once, so the duel penalty is still known after the game closes.
  if (ModeFlags::Current().isDuel && leaving && change.get_PointsGained() < 0) {
    PlayerPrefs::SetInt(kDuelLeavePenaltyKey, change.get_PointsGained());
    PlayerPrefs::Save();
  }
  return change;
}

void MatchNetworkPlayer::ApplyLeagueChangeOnLeave() {
  if (!playerController) return;
  const int mode = MatchModeState::get_CurrentMode();
  if (mode == GameMode::kCoop || GameMode::IsTeamMode(mode)) {
    // Leaving a co-op or team match early costs nothing until the least playing time has passed.
    if (PlaySeconds() > ScoringRules::Get().leagueLossLeastSeconds) ApplyLeagueChange(true);
    return;
  }
  ApplyLeagueChange(true);
}

int MatchNetworkPlayer::PreviewLeaguePoints(bool usePreset) const {
  const Ref<LeagueProgress> league = LeagueProgress::get_Instance();
  const std::optional<MatchPlacement> record = league ? CountedPlacement(usePreset) : std::nullopt;
  // A missing league also ends here, because the record is then empty; the pointer is not used
  // below in that case.
  if (!record) return 0;
  if (!usePreset && !LeagueCondition(record->isWin, record->bonusOnly)) return 0;
  return league->ComputeMatchPoints(record->players, record->place, record->bonusOnly, KillDeathRatio());
}

}  // namespace quenzo
