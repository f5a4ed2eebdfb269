/*
 * Settles the end of a match for the local player: judges place and win, works out and pays the
 * rewards, updates the statistics and hands the result to the table screen. EndMatch drives it
 * once per match, passing an Outcome from Judge through to ShowResult, while the other values
 * travel in fields of the shared participant. The order matters, because Judge, SettleOnlineMatch
 * and UnpaidReason read the live score, kills and team, which KeepResults then overwrites with the
 * reset value. StartPlayTime has to run as play begins for the match to have a length; the lengths
 * and counts go to preferences under keys that end in the player's level.
 */
#include "game/match/network/match_settlement.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "engine/base/random.h"
#include "engine/base/text.h"
#include "engine/device/player_prefs.h"
#include "engine/device/social.h"
#include "engine/net/multiplayer.h"
#include "engine/net/network_view.h"
#include "engine/net/rooms/realtime_network.h"
#include "engine/net/rooms/room.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "game/core/definitions/online_tuning.h"
#include "game/core/definitions/progress_keys.h"
#include "game/core/definitions/rules/mode_rules.h"
#include "game/core/definitions/rules/scoring_rules.h"
#include "game/core/flow/scene_loader.h"
#include "game/core/json/json.h"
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
#include "game/match/network/participant_league.h"
#include "game/match/network/participant_sides.h"
#include "game/match/network/participant_spawning.h"
#include "game/match/player/network_player_link.h"
#include "game/match/player/player_controller.h"
#include "game/match/player/player_gadgets.h"
#include "game/match/player/player_menus.h"
#include "game/match/results/match_result_sequence.h"
#include "game/match/results/match_table_screen.h"
#include "game/match/setup/match_scene_initializer.h"
#include "game/match/setup/player_snapshot.h"
#include "game/match/state/local_player_flags.h"
#include "game/match/state/match_scores.h"
#include "game/menus/armoury/armoury_visibility.h"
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
#include "game/scene/cameras/scene_camera.h"
#include "game/scene/props/networked_crate.h"
#include "game/services/achievements/achievements_service.h"
#include "game/services/ads/ad_requests.h"
#include "game/services/analytics/analytics_events.h"
#include "game/services/analytics/analytics_facade.h"
#include "game/storage/records/saved_lists.h"
#include "game/storage/storage.h"
#include "protocol/game_modes.h"

namespace quenzo {

namespace {

// EndMatch looks up one object with this tag and destroys it before the result is shown.
constexpr char kMatchEndLeftoverTag[] = "MatchEndLeftover";

// The balancing in use learns how the match went, and steps on to its next boost or handicap.
void EndRating() {
  if (ExperimentCohort::UseBalancer) {
    PerformanceBalancer::get_Instance()->OnMatchEnded();
  } else {
    MatchRating::get_Instance().OnMatchEnded();
  }
}

// The match length set for the room, as GetReward takes it; 0 when there is no room or the room
// does not carry the property.
int RoomMinutes() {
  const Ref<Room> room = RoomNetwork::room();
  return room ? room->customProperties().Get<int>(ConnectScreenController::MatchMinutesKey, 0) : 0;
}

// Null for a mode without a win counter of its own, such as cooperative play or last player
// standing; SettleOnlineMatch tests for that before it counts the win.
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
struct MatchSettlement::Outcome {
  ResultTable table;
  // Counted from 0, so 0 is the best. Judge sets it to 1 for a tied duel, whatever place the table
  // gives, so it can differ from `table.localPlace`.
  int place = 0;
  bool tie = false;
  // By the strict form of WinRule, in which a player without points has not won even if his side
  // has.
  bool won = false;
  bool wonLoosely = false;
  LeagueChange leagueChange;
  TeamOutcome teamOutcome = TeamOutcome::None;
  // Empty when the match paid something or was played on a peaceful map.
  std::string unpaidReason;
  // What PayRewards has already stored; the result screen receives it for display and must not add
  // it again.
  ExperienceGain paidExperience;
};

namespace {

// A record of numbers by mode, stored as JSON under a key of the player's level. A record that does not exist yet is
// left so: it is created where the level is first reached.
void AddToRecord(const std::string& key, const std::string& mode, double amount) {
  if (!PlayerPrefs::HasKey(key)) return;
  const std::string stored = PlayerPrefs::GetString(key);
  // Text that does not parse to an object is replaced by an empty record, so one damaged entry
  // costs the old figures but does not stop the counting. The warning is left out for an empty
  // string or "{}", which hold nothing to lose.
  JsonValue record = Json::ParseOrNull(stored);
  if (!record.IsObject()) {
    if (!stored.empty() && stored != "{}") Log::Warning("The statistics under {} were not a record: {}", key, stored);
    record = JsonObject();
  }
  const JsonValue* present = record.Find(mode);
  // A missing or non-numeric entry counts as 0: 4.5 minutes added to {"2": 10} under "2" gives
  // 14.5, and under "3" creates an entry of 4.5. The right side is evaluated before `record[mode]`
  // can insert, so `present` is still valid when it is read.
  record[mode] = (present && present->IsNumber() ? present->ToDouble() : 0) + amount;
  PlayerPrefs::SetString(key, Json::Serialize(record));
}

constexpr char kFinishedMatchesEvent[] = "matches_finished";

// The 0 stands for a missing PlayerExperience. The callers here check the instance before they
// build a key, so no statistics are filed under level 0.
int CurrentLevel() {
  return PlayerExperience::Instance ? PlayerExperience::Instance->get_CurrentLevel() : 0;
}

}  // namespace

QUENZO_REGISTER(MatchSettlement);

void MatchSettlement::Describe(Schema<MatchSettlement>& schema) {
  // The methods here use `participant` without a null check, so the component cannot work unless
  // it is set.
  schema.Required("participant", &MatchSettlement::participant);
}

// `place` counts from 0. `strict` matters in the team modes alone: a player with 0 points on the
// winning side has won when it is false and has not when it is true. A mode not listed is never
// won.
bool MatchSettlement::WinRule(int place, int winning, int killCount, int points, bool strict) const {
  switch (MatchModeState::get_CurrentMode()) {
    case GameMode::kFreeForAll:
    case GameMode::kCoop:
      return place == 0 && points > 0;
    case GameMode::kTeamFight:
    case GameMode::kCaptureTheFlag:
    case GameMode::kCapturePoints:
      return participant->team == winning && (points > 0 || !strict);
    case GameMode::kLastStanding:
      // Outlasting the others is not enough: a declared winner without a single kill has not won.
      return killCount >= 1 && participant->declaredWinner;
    case GameMode::kDuel:
      // Leading is not enough in a duel: at 0 points, or level with the opponent in both kills and
      // score, nobody has won.
      return place == 0 && points >= 1 && !DuelTie();
    default:
      return false;
  }
}

// Must be called before KeepResults, since it compares the participant's live kills and score,
// which are -1 afterwards.
bool MatchSettlement::DuelTie() const {
  const Ref<DuelController> duel = DuelController::instance;
  if (duel && duel->opponent) {
    // The opponent's effective values are used because his own match may have ended first: his
    // live counters then read -1 and the real numbers are in the kept ones. Both kills and score
    // must be equal, so 3 kills each with scores of 30 and 35 is no tie.
    return duel->opponent->EffectiveKills() == participant->kills &&
           duel->opponent->EffectiveScore() == participant->score;
  }
  // With no opponent known but other participants still present, it is not a tie. Alone, the
  // player was left by his opponent, and the mode rules decide from the time played and his score.
  // Without a duel controller the time counts as the longest possible.
  if (MatchSceneInitializer::networkPlayers.size() > 1) return false;
  return ModeRules::Get().IsLeftDuelATie(duel ? duel->ElapsedSeconds() : std::numeric_limits<float>::max(),
                                         participant->score);
}

void MatchSettlement::EndMatch(const std::string& winner, int winning, int team1Value, int team2Value) {
  // The end of a match can be announced more than once; the repeat must not count the match or pay
  // the rewards a second time.
  if (participant->matchEnded) return;
  SavedLists::SaveIfChanged();
  if (const Ref<PlayerController> local = PlayerController::Local()) local->gadgets->ResetForMatchEnd();
  if (participant->viaRoomService) RoomNetwork::FetchServerTimestamp();

  // Taking the time also clears the start, so this must be the one reading for the match; the
  // value is passed on to the statistics, the ad check and the log.
  const double minutes = StopPlayTime();
  const int mode = MatchModeState::get_CurrentMode();
  if (mode == GameMode::kLastStanding) participant->finishedPlay = true;
  if (MatchNetworkPlayer::OnPeacefulMap()) {
    Storage::SetInt(MatchNetworkPlayer::kPeacefulMatchesKey,
                    Storage::GetInt(MatchNetworkPlayer::kPeacefulMatchesKey) + 1);
    AnalyticsEvents::LogMatchLength(PeacefulMatchMinutes(), false);
  }
  // Last player standing is left out of this count and of the progress steps. A peaceful match in
  // another mode is counted here as well as in its own counter above.
  if (mode != GameMode::kLastStanding) {
    const int finished = CountFinishedMatch(mode, minutes);
    if (finished <= MatchNetworkPlayer::kFunnelMatches)
      AnalyticsEvents::LogProgressStep(static_cast<int>(ProgressStep::MatchFinished), finished);
  }

  participant->rewardsGranted = false;
  participant->winningTeam = winning;
  // The running team totals are cleared before the result is shown, which is why the final ones
  // arrive as `team1Value` and `team2Value` and are handed straight to ShowResult.
  MatchScores::Current().teamOneScore = MatchScores::Current().teamTwoScore = 0;
  participant->winnerName = winner;

  // These steps depend on their order. Judge clears the reward fields, SettleOnlineMatch fills
  // them and sets `rewardsGranted`, UnpaidReason and PayRewards read that flag, and KeepResults
  // comes last because it resets the score, the kills and, in team modes, the side that the others
  // look at.
  Outcome outcome = Judge();
  SettleOnlineMatch(outcome, minutes);
  outcome.unpaidReason = UnpaidReason();
  outcome.paidExperience = PayRewards();
  KeepResults();
  if (const Ref<PlayerController> local = PlayerController::Local();
      local && local->menus->scoreTableOpen && participant->tableScreen) {
    participant->tableScreen->CloseTable(true);
  }
  if (const Ref<GameObject> leftover = GameObject::FindWithTag(kMatchEndLeftoverTag)) Destroy(leftover);
  // From here on a further EndMatch returns at once, including one that is set off while the
  // result is being shown.
  participant->matchEnded = true;
  ShowResult(outcome, team1Value, team2Value);
  // ShowResult has copied the flag into the MatchResult by now, so it can drop without changing
  // what the screen shows.
  participant->rewardsGranted = false;
  participant->spawning->SetWaiting(false);
  participant->spawning->SetMatchOver(true);
}

MatchSettlement::Outcome MatchSettlement::Judge() {
  Outcome outcome;
  // A copy is ranked, so the order of the shared list of participants stays as it was.
  std::vector<Ref<MatchNetworkPlayer>> ranked = MatchSceneInitializer::networkPlayers;
  MatchNetworkPlayer::RankPlayers(ranked);
  outcome.table = ResultTable::Build(ranked);
  outcome.place = outcome.table.localPlace;
  if (MatchModeState::get_CurrentMode() == GameMode::kFreeForAll) {
    // Without a free-for-all reward table the minimum is 0, which any participant with an
    // effective score of 0 or more reaches. With a minimum of 5, scores of 4 and 3 set
    // `noScoreReached`, and a single 5 clears it.
    const int least = MatchRewardTables::TableOf(GameMode::kFreeForAll) ? MatchRewardTables::FreeForAllMinScore() : 0;
    participant->noScoreReached =
        std::ranges::none_of(ranked, [&](const auto& player) { return player->EffectiveScore() >= least; });
  }
  // Cleared for each match, because ComputeRewards is skipped in a local game and for an unpaid
  // side; the amounts of the previous match would otherwise remain.
  participant->rewardCoins = participant->rewardExperience = 0;
  if (MatchNetworkPlayer::MatchMode() == GameMode::kDuel) {
    outcome.tie = DuelTie();
    // In a tie neither player is first. Ranking still puts one of them at 0, so the place is moved
    // to 1 before it reaches WinRule and the reward table.
    if (outcome.tie) outcome.place = 1;
  }
  outcome.won = WinRule(outcome.place, participant->winningTeam, participant->kills, participant->score, true);
  outcome.wonLoosely = WinRule(outcome.place, participant->winningTeam, participant->kills, participant->score, false);
  // MatchRating is told the outcome whichever balancing is in use; EndRating then closes the match
  // for the one that is.
  MatchRating::get_Instance().ReportMatchOutcome(outcome.won);
  EndRating();
  outcome.leagueChange = participant->league->ApplyLeagueChange(false);
  EggsManager::get_Instance()->OnMatchFinished(outcome.won);
  return outcome;
}

// Rewards, wins and quests come only from the room service; a local game pays nothing.
void MatchSettlement::SettleOnlineMatch(const Outcome& outcome, double minutes) {
  if (!participant->viaRoomService) return;
  const int mode = MatchModeState::get_CurrentMode();
  const bool teamVariant = OnlineTuning::ServerBalanceVariant == RemoteSettings::kTestGroup;
  // When no side won, `winningTeam` is 0 and a player of side 1 or 2 counts as having lost, so
  // outside the test group a drawn team match computes no reward for either side.
  const bool lostTeam = GameMode::IsTeamMode(mode) && participant->team != participant->winningTeam;
  // In the test group the losing side goes through the reward table too. `declaredWinner` tells
  // the table which side the player was on, so it has to be set before ComputeRewards.
  if (teamVariant && GameMode::IsTeamMode(mode))
    participant->declaredWinner = participant->winningTeam == participant->team;
  // One rule for every player of the match: a side that did not win is paid by none of its players' levels.
  if (!(GameMode::IsTeamMode(mode) && !teamVariant && lostTeam)) ComputeRewards(outcome.place);
  Log::Info("The match ended after {:.1f} minutes: place {}, {} coins and {} experience", minutes, outcome.place,
            participant->rewardCoins, participant->rewardExperience);
  if (participant->isMine) OfferAdAfterMatch(outcome.won, minutes);
  // A weapon lent for a few matches has one match fewer to go.
  if (WeaponTrials::Instance) WeaponTrials::Instance->CountDownTrialItems();
  if (outcome.won) {
    if (!MatchNetworkPlayer::IsUnrankedMatch()) QuestMediator::NotifyMatchWon(mode, SceneLoader::get_ActiveSceneName());
    if (const char* key = WinKeyOf(mode)) Storage::SetInt(key, Storage::GetInt(key) + 1);
    CountWin();
    // The server counts the win too, and the profile reads its counts back at the next sign-in: unreported, the
    // win would be gone from the profile after a restart.
    if (mode != GameMode::kCoop) {
      if (OnlineReports::Instance) OnlineReports::Instance->StartMatchReport();
      ReportFirstWin();
    }
  }
  // Experience is worth nothing at the highest level, so it cannot make a reward by itself: there,
  // 0 coins and 40 experience grant nothing, while 1 coin and 40 experience are granted.
  if (participant->rewardCoins < 1 &&
      (participant->level >= PlayerExperience::kMaxLevel || participant->rewardExperience < 1))
    return;
  participant->rewardsGranted = true;
  // An unranked match still counts its wins above but loses its payment here. The amounts are
  // cleared along with the flag, so the result screen shows no coins or experience that were not
  // paid.
  if (MatchNetworkPlayer::IsUnrankedMatch()) {
    participant->rewardCoins = participant->rewardExperience = 0;
    participant->rewardsGranted = false;
  }
}

// What the match pays is the player's, saved, before the result shows it coming: nothing that happens on the result's
// screens, nor the end of the game, can lose it. The result's animation and the level's window only show it.
ExperienceGain MatchSettlement::PayRewards() const {
  if (!participant->rewardsGranted) return {};
  if (participant->rewardCoins > 0) CurrencyShop::AddCoins(participant->rewardCoins, false);
  const Ref<PlayerExperience> levels = PlayerExperience::Instance;
  // The coins have been added by this point, so having no experience to store, or no
  // PlayerExperience, does not hold them back. The returned gain then shows the present level, or
  // 1 if unknown, with nothing added.
  if (participant->rewardExperience <= 0 || !levels) return {levels ? levels->get_CurrentLevel() : 1, 0, 0};
  return levels->StoreExperience(participant->rewardExperience);
}

// The remote configuration says whether an ad may follow this match; it says why not when it may not.
void MatchSettlement::OfferAdAfterMatch(bool won, double minutes) {
  const std::string reason = ConfigStore::CheckAfterMatch(won, minutes);
  if (!reason.empty()) {
    Log::Info("No ad after the match: {}", reason);
    return;
  }
  Log::Info("An ad after the match ({}, {:.0f} s)", won ? "won" : "not won", minutes * 60);
  std::make_shared<PlainAdRequest>()->RequestInterstitial();
}

// The first online win counts once towards the game service's achievements, and only while signed in to it.
void MatchSettlement::ReportFirstWin() {
  if (PlayerPrefs::GetInt(MatchNetworkPlayer::kFirstWinPendingKey, 1) != 1) return;
  PlayerPrefs::SetInt(MatchNetworkPlayer::kFirstWinPendingKey, 0);
  if (Social::localUser().authenticated)
    AchievementsService::get_Instance().ReportAchievementProgress(MatchNetworkPlayer::kFirstWinAchievement, 100);
}

// Fills the two reward fields and pays nothing; PayRewards does that, once `rewardsGranted` is
// set. `place` is the one from the Outcome, so both players of a tied duel are looked up at place
// 1.
void MatchSettlement::ComputeRewards(int place) {
  const int mode = MatchModeState::get_CurrentMode();
  const MatchReward reward = MatchRewardTables::GetReward(mode, RoomMinutes(), place, participant->score,
                                                          participant->kills, participant->declaredWinner);
  participant->rewardCoins = reward.currency;
  participant->rewardExperience = reward.experience;
}

// The table goes on showing this match's numbers while the next one begins.
void MatchSettlement::KeepResults() {
  participant->previousTeam = participant->team;
  participant->keptKills = participant->kills;
  participant->keptScore = participant->score;
  // With -1 in the live field, EffectiveScore falls back on the kept one: after a match that ended
  // at 12, `score` is -1, `keptScore` is 12 and the table still shows 12. The kept copies must
  // therefore be taken first.
  participant->score = MatchNetworkPlayer::kReset;
  MatchScores::Current().set_MatchScore(MatchNetworkPlayer::kReset);
  participant->team1Score = participant->team2Score = 0;
  participant->kills = MatchNetworkPlayer::kReset;
  // Outside the team modes the side is left alone. In them it becomes -1, and whoever needs the
  // side just played for must read `previousTeam`.
  if (GameMode::IsTeamMode(MatchModeState::get_CurrentMode())) participant->team = MatchNetworkPlayer::kReset;
  participant->sideToTake = false;  // Until he reaches the table.
  // The sending follows the changes above, so that the others receive the state between matches
  // and not the live numbers of the finished one.
  participant->sides->SendTeamToPlayer();
  participant->SendKillsToPlayer();
  participant->ArmCounter();
}

std::string MatchSettlement::ResultText(const Outcome& outcome) const {
  const int mode = MatchModeState::get_CurrentMode();
  // A peaceful map is judged by the table alone, without the win rules or a minimum score: an
  // empty table has no winner, and a shared first place is a tie.
  if (MatchNetworkPlayer::OnPeacefulMap()) {
    const ResultRow* top = outcome.table.TopPlayer();
    if (!top) return Localizer::Get("match.noWinner");
    if (outcome.table.IsTopShared()) return Localizer::Get("match.tie");
    if (top->isLocal) return Localizer::Get("match.youWon");
    return Text::Format(Localizer::Get("match.playerWon"), top->name);
  }
  if (GameMode::IsTeamMode(mode)) return Localizer::Get("match.teamResult");
  // Checked ahead of `outcome.won`, since a free-for-all leader with a few points below the
  // minimum satisfies WinRule and would otherwise be told that he won.
  if ((mode == GameMode::kLastStanding && participant->timeRanOut) ||
      (mode == GameMode::kFreeForAll && participant->noScoreReached)) {
    return Localizer::Get("match.nobodyScored");
  }
  return Localizer::Get(outcome.won ? "match.youWon" : "match.over");
}

// Why the match paid the player nothing, in the order in which the rules take the rewards away. Called before
// the counters are kept for the next match.
std::string MatchSettlement::UnpaidReason() const {
  if (participant->rewardsGranted || MatchNetworkPlayer::OnPeacefulMap()) return {};
  const int mode = MatchModeState::get_CurrentMode();
  if (!participant->viaRoomService) return Localizer::Get("result.unpaid.local");
  if (MatchNetworkPlayer::IsUnrankedMatch()) return Localizer::Get("result.unpaid.locked");
  // Cooperative play can be rewarded alone; the other modes need a second participant.
  if (mode != GameMode::kCoop && MatchSceneInitializer::networkPlayers.size() < 2) {
    return Localizer::Get("result.unpaid.alone");
  }
  if (mode == GameMode::kLastStanding) return Localizer::Get("result.unpaid.notLast");
  const bool teamVariant = OnlineTuning::ServerBalanceVariant == RemoteSettings::kTestGroup;
  // The same condition under which SettleOnlineMatch skips ComputeRewards; the two must change
  // together, or the player is given a reason that does not apply.
  if (GameMode::IsTeamMode(mode) && !teamVariant && participant->team != participant->winningTeam) {
    return Localizer::Get(participant->winningTeam == TeamSide::kNone ? "result.unpaid.noTeamWon"
                                                                      : "result.unpaid.teamLost");
  }
  const int least = MatchRewardTables::MinScoreOf(mode);
  // The score can be the reset value of -1, which is shown to the player as 0.
  if (participant->score < least)
    return Text::Format(Localizer::Get("result.unpaid.score"), least, std::max(participant->score, 0));
  return Localizer::Get("result.unpaid.place");
}

void MatchSettlement::ShowResult(const Outcome& outcome, int team1Value, int team2Value) {
  // Stored before the check for a screen, so the table's data is kept even when there is nothing
  // to show it on.
  participant->resultTable = outcome.table;
  participant->rowIndex = outcome.table.localPlace;
  if (!participant->tableScreen) return;
  if (!MatchNetworkPlayer::OnPeacefulMap() && participant->viaRoomService) participant->OfferNextMaps();
  TeamOutcome teamOutcome = TeamOutcome::None;
  if (GameMode::IsTeamMode(MatchModeState::get_CurrentMode()) && participant->winningTeam != TeamSide::kNone) {
    // Compares `previousTeam`, because KeepResults has already set `team` to -1: with side 2
    // winning, a player of side 2 has `previousTeam` 2 and is told he won, whereas `team` would
    // make everyone a loser.
    teamOutcome = participant->winningTeam == participant->previousTeam ? TeamOutcome::Won : TeamOutcome::Lost;
  }
  // In a team mode the side's result decides: the best player of a losing side has not won.
  const bool won = teamOutcome != TeamOutcome::None ? teamOutcome == TeamOutcome::Won : outcome.place == 0;
  MatchResult result{
      .titleText = ResultText(outcome),
      .league = outcome.leagueChange,
      .rewarded = participant->rewardsGranted,
      .currency = participant->rewardCoins,
      .experience = participant->rewardExperience,
      .customRoom = MatchNetworkPlayer::IsUnrankedMatch(),
      .shareAllowed = outcome.won,
      .won = MatchNetworkPlayer::MatchMode() == GameMode::kLastStanding ? participant->declaredWinner : won,
      .teamResult = teamOutcome,
      .teamAScore = team1Value,
      .teamBScore = team2Value,
      .versusDraw = outcome.tie,
      .unpaidReason = outcome.unpaidReason,
      .experienceGain = outcome.paidExperience};
  if (MatchNetworkPlayer::MatchMode() == GameMode::kDuel) {
    // Replaces the value based on place: a duellist ranked first with 0 points is at place 0 but
    // has not won by WinRule.
    result.won = outcome.won;
    participant->tableScreen->result->StartDuelResultRoutine(std::move(result));
  } else if (MatchNetworkPlayer::MatchMode() == GameMode::kLastStanding && participant->leftToResults) {
    // A player who had already left for the results gets the panels switched in place of a new
    // result routine, and the MatchResult built above is not used.
    participant->tableScreen->SwitchResultPanels();
  } else {
    participant->tableScreen->result->StartResultRoutine(std::move(result));
  }
}

void MatchSettlement::AddModeStatistics(int mode, double minutes) {
  if (!PlayerExperience::Instance) return;
  const std::string level = std::to_string(CurrentLevel());
  const std::string modeText = std::to_string(mode);
  AddToRecord(MatchNetworkPlayer::kModeMinutesPrefix + level, modeText, minutes);
  // Matches are counted as whole numbers, apart from the minutes, and like them only where the
  // record for this level already exists.
  if (PlayerPrefs::HasKey(MatchNetworkPlayer::kModeMatchesPrefix + level)) {
    const std::string key = MatchNetworkPlayer::kModeMatchesPrefix + level;
    JsonValue record = Json::ParseOrNull(PlayerPrefs::GetString(key));
    if (!record.IsObject()) record = JsonObject();
    const JsonValue* present = record.Find(modeText);
    record[modeText] = (present && present->IsNumber() ? present->ToInt() : 0) + 1;
    PlayerPrefs::SetString(key, Json::Serialize(record));
  }
  // Also writes out the counters that CountFinishedMatch set just before it called this.
  PlayerPrefs::Save();
}

void MatchSettlement::StartPlayTime() {
  // Calling it again before the time is taken restarts the clock, and the earlier start is lost.
  playStartTime = Time::realtimeSinceStartup();
}

// 0 if the play has not started, or its time has been taken already.
double MatchSettlement::StopPlayTime() {
  if (!playStartTime) return 0;
  // The exchange empties the start as it reads it, so a second call gives 0. A start at 100 s and
  // a stop at 430 s make 5.5 minutes.
  return (Time::realtimeSinceStartup() - *std::exchange(playStartTime, std::nullopt)) / 60.0;
}

// Returns the total with this match included, so the first match gives 1 and EndMatch reports
// progress for totals up to `kFunnelMatches`.
int MatchSettlement::CountFinishedMatch(int mode, double minutes) {
  const int finished = PlayerPrefs::GetInt(MatchNetworkPlayer::kFinishedMatchesKey) + 1;
  PlayerPrefs::SetInt(MatchNetworkPlayer::kFinishedMatchesKey, finished);
  AnalyticsFacade::LogValueEvent(kFinishedMatchesEvent, {{"matches", JsonValue(finished)}});
  if (PlayerExperience::Instance) {
    const std::string key = MatchNetworkPlayer::kLevelMatchesPrefix + std::to_string(CurrentLevel());
    PlayerPrefs::SetInt(key, PlayerPrefs::GetInt(key) + 1);
  }
  AddModeStatistics(mode, minutes);
  return finished;
}

void MatchSettlement::CountWin() {
  if (!PlayerExperience::Instance) return;
  const std::string key = MatchNetworkPlayer::kLevelWinsPrefix + std::to_string(CurrentLevel());
  PlayerPrefs::SetInt(key, PlayerPrefs::GetInt(key) + 1);
}

// In a room its own setting counts, otherwise the length stored for local games; the mode rules
// supply the default for both.
int MatchSettlement::PeacefulMatchMinutes() {
  if (const Ref<Room> room = RoomNetwork::room())
    return room->customProperties().Get<int>(ConnectScreenController::MatchMinutesKey,
                                             ModeRules::Get().peacefulMinutes);
  const std::string stored = PlayerPrefs::GetString(ConnectScreenController::kLocalMinutesPrefKey, "");
  int minutes = ModeRules::Get().peacefulMinutes;
  // If the text is empty, does not start with a number or is out of range, `from_chars` leaves
  // `minutes` untouched and the default stands. Trailing text is ignored, so "12x" gives 12.
  std::from_chars(stored.data(), stored.data() + stored.size(), minutes);
  return minutes;
}

}  // namespace quenzo
