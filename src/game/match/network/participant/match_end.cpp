/*
 * Settles a finished match for the local player and hands the result to the table screen. EndMatch
 * runs the steps in a fixed order: Judge ranks and decides, SettleOnlineMatch works out rewards
 * and wins, UnpaidReason explains an empty reward, PayRewards stores it, and KeepResults clears
 * the counters. The first four need this match's kills, score and team, so nothing that reads
 * those may move behind KeepResults. ShowResult then works from the saved Outcome, from
 * previousTeam and from rewardsGranted, which is dropped again right after.
 */
#include <algorithm>
#include <limits>

#include "engine/base/text.h"
#include "engine/device/player_prefs.h"
#include "engine/device/social.h"
#include "engine/net/network_view.h"
#include "engine/net/rooms/realtime_network.h"
#include "game/core/definitions/online_tuning.h"
#include "game/core/definitions/progress_keys.h"
#include "game/core/definitions/rules/mode_rules.h"
#include "game/core/flow/scene_loader.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/inventory/weapon_trials.h"
#include "game/items/tables/match_reward_tables.h"
#include "game/localization/localizer.h"
#include "game/match/matchmaking/connect_screen_controller.h"
#include "game/match/matchmaking/match_mode_state.h"
#include "game/match/modes/duel_controller.h"
#include "game/match/modes/team_side.h"
#include "game/match/network/match_network_player.h"
#include "game/match/network/network_time_sync.h"
#include "game/match/player/player_controller.h"
#include "game/match/player/player_gadgets.h"
#include "game/match/player/player_menus.h"
#include "game/match/results/match_result_sequence.h"
#include "game/match/results/match_table_screen.h"
#include "game/match/setup/match_scene_initializer.h"
#include "game/match/state/match_scores.h"
#include "game/match/state/match_type.h"
#include "game/match/state/mode_flags.h"
#include "game/menus/shop/currency_shop.h"
#include "game/online/config/config_store.h"
#include "game/online/config/experiment_cohort.h"
#include "game/online/config/remote_settings.h"
#include "game/online/services/online_reports.h"
#include "game/online/services/online_services.h"
#include "game/progression/eggs/eggs_manager.h"
#include "game/progression/levels/player_experience.h"
#include "game/progression/quests/quest_mediator.h"
#include "game/progression/rating/match_rating.h"
#include "game/progression/rating/performance_balancer.h"
#include "game/services/achievements/achievements_service.h"
#include "game/services/ads/ad_requests.h"
#include "game/services/analytics/analytics_events.h"
#include "game/storage/records/saved_lists.h"
#include "game/storage/storage.h"
#include "protocol/game_modes.h"

namespace quenzo {

namespace {

constexpr char kMatchEndLeftoverTag[] = "MatchEndLeftover";

// The balancing in use learns how the match went, and steps on to its next boost or handicap.
void EndRating() {
  if (ExperimentCohort::UseBalancer) {
    PerformanceBalancer::get_Instance()->OnMatchEnded();
  } else {
    MatchRating::get_Instance().OnMatchEnded();
  }
}

// 0 when there is no room or it does not state a length; the reward lookup takes the value as it
// is.
int RoomMinutes() {
  const Ref<Room> room = RoomNetwork::room();
  return room ? room->customProperties().Get<int>(ConnectScreenController::MatchMinutesKey, 0) : 0;
}

// Null for a mode without a stored win counter, such as last standing; the caller tests for it.
const char* WinKeyOf(int mode) {
  switch (mode) {
    case GameMode::kCaptureTheFlag:
      return ProgressKeys::CaptureTheFlagWinsKey;
    case GameMode::kTeamFight:
      return ProgressKeys::TeamFightWinsKey;
    case GameMode::kCapturePoints:
      return ProgressKeys::CapturePointsWinsKey;
    case GameMode::kDuel:
      return ProgressKeys::DuelWinsKey;
    case GameMode::kFreeForAll:
      return ProgressKeys::FreeForAllWinsKey;
    default:
      return nullptr;
  }
}

}  // namespace

// What one match came to for the local player.
struct MatchNetworkPlayer::Outcome {
  ResultTable table;
  // Counted from 0, so 0 is the best place.
  int place = 0;
  bool tie = false;
  bool won = false;
  bool wonLoosely = false;
  LeagueChange leagueChange;
  TeamOutcome teamOutcome = TeamOutcome::None;
  std::string unpaidReason;
  ExperienceGain paidExperience;
};

// The single rule for winning, used for rewards, league and result alike. Its strict form matters
// in the team modes alone: a member of the winning side with 0 points wins by the loose rule,
// which the league uses, and does not win by the strict one.
bool MatchNetworkPlayer::WinRule(int place, int winning, int killCount, int points, bool strict) const {
  switch (MatchModeState::get_CurrentMode()) {
    case GameMode::kFreeForAll:
    case GameMode::kCoop:
      return place == 0 && points > 0;
    case GameMode::kTeamFight:
    case GameMode::kCaptureTheFlag:
    case GameMode::kCapturePoints:
      return team == winning && (points > 0 || !strict);
    case GameMode::kLastStanding:
      return killCount >= 1 && declaredWinner;
    case GameMode::kDuel:
      return place == 0 && points >= 1 && !DuelTie();
    default:
      return false;
  }
}

bool MatchNetworkPlayer::DuelTie() const {
  const Ref<DuelController> duel = DuelController::instance;
  if (duel && duel->opponent) {
    // With the opponent present, a tie needs equal kills and equal score: 3 kills with 40 points
    // against 3 with 35 is no tie.
    return duel->opponent->EffectiveKills() == kills && duel->opponent->EffectiveScore() == score;
  }
  // No opponent is set although others are in the match, so there is nobody to be tied with.
  if (MatchSceneInitializer::networkPlayers.size() > 1) return false;
  // The opponent has left. The rules decide from the time played and the score; without a duel
  // controller the time counts as endless.
  return ModeRules::Get().IsLeftDuelATie(duel ? duel->ElapsedSeconds() : std::numeric_limits<float>::max(), score);
}

void MatchNetworkPlayer::EndMatch(const std::string& winner, int winning, int team1Value, int team2Value) {
  // The end can be reported by more than one path. A second call must not pay or count again.
  if (matchEnded) return;
  SavedLists::SaveIfChanged();
  if (const Ref<PlayerController> local = PlayerController::Local()) local->gadgets->ResetForMatchEnd();
  if (viaRoomService) RoomNetwork::FetchServerTimestamp();

  // Play time is stopped before judging, and the same minutes serve the match count, the log and
  // the ad check.
  const double minutes = StopPlayTime();
  const int mode = MatchModeState::get_CurrentMode();
  if (mode == GameMode::kLastStanding) finishedPlay = true;
  if (MatchType::Current().OnPeacefulMap) {
    Storage::SetInt(kPeacefulMatchesKey, Storage::GetInt(kPeacefulMatchesKey) + 1);
    AnalyticsEvents::LogMatchLength(PeacefulMatchMinutes(), false);
  }
  // Last standing is counted in LeaveToResults; counting it here as well would enter that match
  // twice.
  if (mode != GameMode::kLastStanding) {
    const int finished = CountFinishedMatch(mode, minutes);
    // Only a player's first kFunnelMatches finished matches are logged as progress steps.
    if (finished <= kFunnelMatches)
      AnalyticsEvents::LogProgressStep(static_cast<int>(ProgressStep::MatchFinished), finished);
  }

  // Starts out false, as SettleOnlineMatch turns it on only when there is something to pay, and
  // both UnpaidReason and PayRewards go by it.
  rewardsGranted = false;
  winningTeam = winning;
  MatchScores::Current().teamOneScore = MatchScores::Current().teamTwoScore = 0;
  winnerName = winner;

  Outcome outcome = Judge();
  SettleOnlineMatch(outcome, minutes);
  // Asked before KeepResults, which resets the score and the team it looks at.
  outcome.unpaidReason = UnpaidReason();
  outcome.paidExperience = PayRewards();
  KeepResults();
  // An open score table would lie over the result, so it is closed first.
  if (const Ref<PlayerController> local = PlayerController::Local();
      local && local->menus->scoreTableOpen && tableScreen) {
    tableScreen->CloseTable(true);
  }
  if (const Ref<GameObject> leftover = GameObject::FindWithTag(kMatchEndLeftoverTag)) Destroy(leftover);
  matchEnded = true;
  ShowResult(outcome, team1Value, team2Value);
  // Dropped once the result holds its own copy, so the same reward cannot be paid by a later call.
  rewardsGranted = false;
  SetWaiting(false);
  SetMatchOver(true);
}

MatchNetworkPlayer::Outcome MatchNetworkPlayer::Judge() {
  Outcome outcome;
  // A copy, since ranking reorders the list it is given and the shared one must keep its order.
  std::vector<Ref<MatchNetworkPlayer>> ranked = MatchSceneInitializer::networkPlayers;
  RankPlayers(ranked);
  outcome.table = ResultTable::Build(ranked);
  outcome.place = outcome.table.localPlace;
  if (MatchModeState::get_CurrentMode() == GameMode::kFreeForAll) {
    const int least = MatchRewardTables::TableOf(GameMode::kFreeForAll) ? MatchRewardTables::FreeForAllMinScore() : 0;
    // With a minimum of 5 and scores of 3 and 4, nobody has reached it and ResultText says that
    // nobody scored.
    noScoreReached =
        std::ranges::none_of(ranked, [&](const auto& player) { return player->EffectiveScore() >= least; });
  }
  rewardCoins = rewardExperience = 0;
  if (ModeFlags::Current().isDuel) {
    outcome.tie = DuelTie();
    // Both sides of a tied duel take place 1, so neither is treated as first when rewards are
    // looked up.
    if (outcome.tie) outcome.place = 1;
  }
  outcome.won = WinRule(outcome.place, winningTeam, kills, score, true);
  outcome.wonLoosely = WinRule(outcome.place, winningTeam, kills, score, false);
  // The outcome is reported before EndRating closes the match.
  MatchRating::get_Instance().ReportMatchOutcome(outcome.won);
  EndRating();
  // Reads kills and score through PlaceRecord, so it belongs to judging and cannot wait until the
  // counters are reset.
  outcome.leagueChange = ApplyLeagueChange(false);
  EggsManager::get_Instance()->OnMatchFinished(outcome.won);
  return outcome;
}

// Rewards, wins and quests come only from the room service; a local game pays nothing.
void MatchNetworkPlayer::SettleOnlineMatch(const Outcome& outcome, double minutes) {
  if (!viaRoomService) return;
  const int mode = MatchModeState::get_CurrentMode();
  const bool teamVariant = OnlineTuning::ServerBalanceVariant == RemoteSettings::kTestGroup;
  const bool lostTeam = GameMode::IsTeamMode(mode) && team != winningTeam;
  // In this variant declaredWinner carries the team's result into the reward lookup. Outside the
  // team modes it keeps what DeclareWinner set.
  if (teamVariant && GameMode::IsTeamMode(mode)) declaredWinner = winningTeam == team;
  // One rule for every player of the match: a side that did not win is paid by none of its players' levels.
  if (!(GameMode::IsTeamMode(mode) && !teamVariant && lostTeam)) ComputeRewards(outcome.place);
  Log::Info("The match ended after {:.1f} minutes: place {}, {} coins and {} experience", minutes, outcome.place,
            rewardCoins, rewardExperience);
  if (isMine) OfferAdAfterMatch(outcome.won, minutes);
  // A weapon lent for a few matches has one match fewer to go.
  if (WeaponTrials::Instance) WeaponTrials::Instance->CountDownTrialItems();
  // Goes by the strict win, so a winning team's member without points gets no win counted here.
  if (outcome.won) {
    if (!IsUnrankedMatch()) QuestMediator::NotifyMatchWon(mode, SceneLoader::get_ActiveSceneName());
    if (const char* key = WinKeyOf(mode)) Storage::SetInt(key, Storage::GetInt(key) + 1);
    CountWin();
    if (mode != GameMode::kCoop) {
      if (OnlineReports::Instance) OnlineReports::Instance->IncrementCounterEntry();
      ReportFirstWin();
    }
  }
  // Experience is worth nothing at the highest level. 0 coins and 30 experience are paid below
  // kMaxLevel, and at kMaxLevel the match counts as unpaid.
  if (rewardCoins < 1 && (level >= PlayerExperience::kMaxLevel || rewardExperience < 1)) return;
  rewardsGranted = true;
  // Wins and trial weapons above are still counted in an unranked match; the payment is not made.
  if (IsUnrankedMatch()) {
    rewardCoins = rewardExperience = 0;
    rewardsGranted = false;
  }
}

// What the match pays is the player's, saved, before the result shows it coming: nothing that happens on the result's
// screens, nor the end of the game, can lose it. The result's animation and the level's window only show it.
ExperienceGain MatchNetworkPlayer::PayRewards() const {
  if (!rewardsGranted) return {};
  if (rewardCoins > 0) CurrencyShop::AddCoins(rewardCoins, false);
  const Ref<PlayerExperience> levels = PlayerExperience::Instance;
  // Nothing to add: the current level is reported with a gain of zero, or level 1 when there is no
  // PlayerExperience.
  if (rewardExperience <= 0 || !levels) return {levels ? levels->get_CurrentLevel() : 1, 0, 0};
  return levels->StoreExperience(rewardExperience);
}

// The remote configuration says whether an ad may follow this match; it says why not when it may not.
void MatchNetworkPlayer::OfferAdAfterMatch(bool won, double minutes) {
  const std::string reason = ConfigStore::CheckAfterMatch(won, minutes);
  if (!reason.empty()) {
    Log::Info("No ad after the match: {}", reason);
    return;
  }
  Log::Info("An ad after the match ({}, {:.0f} s)", won ? "won" : "not won", minutes * 60);
  std::make_shared<PlainAdRequest>()->RequestInterstitial();
}

// The first online win counts once towards the game service's achievements, and only while signed in to it.
void MatchNetworkPlayer::ReportFirstWin() {
  // A missing key reads as 1, so a player who has not won online yet is still pending.
  if (PlayerPrefs::GetInt(kFirstWinPendingKey, 1) != 1) return;
  // Cleared before the sign-in check, so a first win while signed out uses up the one report.
  PlayerPrefs::SetInt(kFirstWinPendingKey, 0);
  if (Social::localUser().authenticated)
    AchievementsService::get_Instance().ReportAchievementProgress(kFirstWinAchievement, 100);
}

void MatchNetworkPlayer::ComputeRewards(int place) {
  const int mode = MatchModeState::get_CurrentMode();
  // Place, score and kills are this match's own values, which is why the rewards are worked out
  // before KeepResults.
  const MatchReward reward = MatchRewardTables::GetReward(mode, RoomMinutes(), place, score, kills, declaredWinner);
  rewardCoins = reward.currency;
  rewardExperience = reward.experience;
}

// The table goes on showing this match's numbers while the next one begins.
void MatchNetworkPlayer::KeepResults() {
  // Saved before team is reset, as ShowResult compares it with winningTeam to tell a won match
  // from a lost one.
  previousTeam = team;
  keptKills = kills;
  keptScore = score;
  score = kReset;
  MatchScores::Current().set_MatchScore(kReset);
  team1Score = team2Score = 0;
  kills = kReset;
  // Outside the team modes there is no side to choose again, and the value stays.
  if (GameMode::IsTeamMode(MatchModeState::get_CurrentMode())) team = kReset;
  sideToTake = false;  // Until he reaches the table.
  // The others still hold the old numbers, so the cleared ones are sent out.
  SendTeamToPlayer();
  SendKillsToPlayer();
  ArmCounter();
}

std::string MatchNetworkPlayer::ResultText(const Outcome& outcome) const {
  const int mode = MatchModeState::get_CurrentMode();
  if (MatchType::Current().OnPeacefulMap) {
    // On a peaceful map the table alone decides: no top player, a shared top, the local player, or
    // somebody else by name.
    const ResultRow* top = outcome.table.TopPlayer();
    if (!top) return Localizer::Get("match.noWinner");
    if (outcome.table.IsTopShared()) return Localizer::Get("match.tie");
    if (top->isLocal) return Localizer::Get("match.youWon");
    return Text::Format(Localizer::Get("match.playerWon"), top->name);
  }
  if (GameMode::IsTeamMode(mode)) return Localizer::Get("match.teamResult");
  // These two cases come before the win test, so a last-standing run that ended on time, or a
  // free-for-all in which nobody reached the minimum, names no winner.
  if ((mode == GameMode::kLastStanding && timeRanOut) || (mode == GameMode::kFreeForAll && noScoreReached)) {
    return Localizer::Get("match.nobodyScored");
  }
  return Localizer::Get(outcome.won ? "match.youWon" : "match.over");
}

// Why the match paid the player nothing, in the order in which the rules take the rewards away. Called before
// the counters are kept for the next match.
std::string MatchNetworkPlayer::UnpaidReason() const {
  // An empty text means there is nothing to explain.
  if (rewardsGranted || MatchType::Current().OnPeacefulMap) return {};
  const int mode = MatchModeState::get_CurrentMode();
  if (!viaRoomService) return Localizer::Get("result.unpaid.local");
  if (IsUnrankedMatch()) return Localizer::Get("result.unpaid.locked");
  // Co-op is left out, because playing it alone is allowed to pay.
  if (mode != GameMode::kCoop && MatchSceneInitializer::networkPlayers.size() < 2) {
    return Localizer::Get("result.unpaid.alone");
  }
  if (mode == GameMode::kLastStanding) return Localizer::Get("result.unpaid.notLast");
  const bool teamVariant = OnlineTuning::ServerBalanceVariant == RemoteSettings::kTestGroup;
  if (GameMode::IsTeamMode(mode) && !teamVariant && team != winningTeam) {
    // Tells a match that no side won from one that the other side won.
    return Localizer::Get(winningTeam == TeamSide::kNone ? "result.unpaid.noTeamWon" : "result.unpaid.teamLost");
  }
  const int least = MatchRewardTables::MinScoreOf(mode);
  // With a minimum of 5 and a score of 3, the message gets 5 and 3; a negative score is shown as
  // 0.
  if (score < least) return Text::Format(Localizer::Get("result.unpaid.score"), least, std::max(score, 0));
  return Localizer::Get("result.unpaid.place");
}

void MatchNetworkPlayer::ShowResult(const Outcome& outcome, int team1Value, int team2Value) {
  // Kept even without a table screen, so these two are set before the early return.
  resultTable = outcome.table;
  rowIndex = outcome.table.localPlace;
  if (!tableScreen) return;
  // std::exchange stands last in the condition, so the flag is spent only when the choices are
  // really shown.
  if (!MatchType::Current().OnPeacefulMap && viaRoomService && !std::exchange(suggestionsShown, true)) {
    tableScreen->ShowMapChoices(true);
  }
  TeamOutcome teamOutcome = TeamOutcome::None;
  // When no side won, the outcome stays None and the place decides below.
  if (GameMode::IsTeamMode(MatchModeState::get_CurrentMode()) && winningTeam != TeamSide::kNone) {
    teamOutcome = winningTeam == previousTeam ? TeamOutcome::Won : TeamOutcome::Lost;
  }
  // In a team mode the side's result decides: the best player of a losing side has not won.
  const bool won = teamOutcome != TeamOutcome::None ? teamOutcome == TeamOutcome::Won : outcome.place == 0;
  MatchResult result{.titleText = ResultText(outcome),
                     .league = outcome.leagueChange,
                     .rewarded = rewardsGranted,
                     .currency = rewardCoins,
                     .experience = rewardExperience,
                     .customRoom = IsUnrankedMatch(),
                     .shareAllowed = outcome.won,
                     .won = ModeFlags::Current().isLastStanding ? declaredWinner : won,
                     .teamResult = teamOutcome,
                     .teamAScore = team1Value,
                     .teamBScore = team2Value,
                     .versusDraw = outcome.tie,
                     .unpaidReason = outcome.unpaidReason,
                     .experienceGain = outcome.paidExperience};
  if (ModeFlags::Current().isDuel) {
    // A duel uses the strict win, which already rules out a tie, instead of the place.
    result.won = outcome.won;
    tableScreen->result->StartDuelResultRoutine(std::move(result));
  } else if (ModeFlags::Current().isLastStanding && leftToResults) {
    tableScreen->SwitchResultPanels();
  } else {
    tableScreen->result->StartResultRoutine(std::move(result));
  }
}

}  // namespace quenzo
