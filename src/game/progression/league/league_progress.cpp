/*
 * Keeps the player's league and step in line with stored point counters, and computes what a match
 * is worth. Gains and deductions are separate counters; the standing is saved beside them and
 * settled against `thresholds`. A match runs from `ApplyMatchResult` through `ComputeMatchPoints`
 * to `AddPoints`, which updates the counters, settles the tier, saves, syncs and raises
 * `RankProgress::Changed`. Counters changed by a merge or sync come in through `Refresh`.
 */
#include "game/progression/league/league_progress.h"

#include <algorithm>
#include <limits>

#include "engine/base/content_node.h"
#include "engine/base/guard.h"
#include "engine/device/player_prefs.h"
#include "engine/scene/scene.h"
#include "game/core/definitions/rules/scoring_rules.h"
#include "game/core/json/json.h"
#include "game/localization/localizer.h"
#include "game/online/services/online_league.h"
#include "game/online/services/online_services.h"
#include "game/storage/cloud/progress_memento_sync.h"
#include "game/storage/prefs/pref_values.h"
#include "game/storage/storage.h"

namespace quenzo {

namespace {

constexpr char kTable[] = "tables/leagues.yaml";
constexpr char kSaveKey[] = "league.standing";

int ReadCounter(const char* key) {
  return Storage::HasKey(key) ? Storage::GetInt(key) : 0;
}

// Tiers beyond the table's end share its last entry: index 12 in a table of 10 reads entry 9.
int EntryOrLast(const std::vector<int>& table, int index) {
  return At(table, std::min(index, static_cast<int>(table.size()) - 1));
}

void Overwrite(std::vector<int>& table, const JsonValue& values) {
  if (values.IsNull()) return;
  const JsonList& list = values.AsList();
  // Only entries that already exist are replaced, so a table keeps its length: 3 values for a
  // table of 5 change the first 3, and surplus values are ignored.
  for (size_t i = 0; i < std::min(table.size(), list.size()); ++i) {
    table[i] = list[i].ToInt();
  }
}

}  // namespace

std::string LeagueProgress::GetTitle(int league, int step) {
  const std::string title = Localizer::Get(At(leagueNameTerms, league));
  return league == kTopLeague ? title : title + " " + At(stepLabels, step);
}

// The number in the name counts down as the player climbs: the last step of a league ends in 1.
std::string LeagueProgress::GetBadgeSprite(int league, int step) {
  return fmt::format("league_{}_{}", At(leagueTexts, league), kStepsPerLeague - step);
}

void LeagueProgress::Awake() {
  const ContentNode table = ContentFiles::Load(kTable);
  thresholds = table.Require("thresholds").As<std::vector<int>>();
  winPoints = table.Require("winPoints").As<std::vector<int>>();
  lossDivisor = table.Require("lossDivisor").As<std::vector<int>>();
  Guard(this, "loading the league", [this] { Load(); });
  // Has to follow the table, as it only overwrites entries, and precede the settling below, which
  // compares the points with the final thresholds.
  Guard(this, "the league settings", [this] { ApplyServerConfig(); });
  // Points counted beyond the standing saved beside them, as a game stopped between the two leaves them, place the
  // player in the tier that they reach; a standing is never lowered here, as the points' grace keeps it.
  Guard(this, "settling the league", [this] {
    const int saved = CurrentTier();
    RecomputeToward(true);
    if (CurrentTier() != saved) Save();
  });
  ProgressMementoSync::get_Host()->Merged.Add(this, &LeagueProgress::Refresh);
  Storage::CountersSynced.Add(this, &LeagueProgress::Refresh);
}

int LeagueProgress::GetPointsTotal() {
  return ReadCounter(kPointsTotalKey);
}

void LeagueProgress::SetPointsTotal(int points) {
  Storage::SetInt(kPointsTotalKey, points);
}

int LeagueProgress::GetPointsEarned() {
  return ReadCounter(kPointsEarnedKey);
}

void LeagueProgress::SetPointsEarned(int points) {
  Storage::SetInt(kPointsEarnedKey, points);
}

int LeagueProgress::GetPointsDeducted() {
  return ReadCounter(kPointsDeductedKey);
}

void LeagueProgress::SetPointsDeducted(int points) {
  Storage::SetInt(kPointsDeductedKey, points);
}

int LeagueProgress::GetThreshold(int ofLeague) const {
  return EntryOrLast(thresholds, ofLeague * kStepsPerLeague);
}

int LeagueProgress::GetStepTarget(int ofLeague, int ofStep) const {
  const int next = ofLeague * kStepsPerLeague + ofStep + 1;
  // The last tier has no next one, and its target is a number that points do not reach in
  // practice.
  return next < std::ssize(thresholds) ? At(thresholds, next) : std::numeric_limits<int>::max();
}

// A league already passed counts as completed to its last step, and one still ahead stands at its
// first.
int LeagueProgress::GetStepInLeague(int ofLeague) const {
  if (ofLeague == league) return step;
  return ofLeague < league ? kStepsPerLeague - 1 : 0;
}

int LeagueProgress::GetCurrentWinPoints() const {
  return EntryOrLast(winPoints, CurrentTier());
}

int LeagueProgress::GetCurrentLossDivisor() const {
  return EntryOrLast(lossDivisor, CurrentTier());
}

void LeagueProgress::AddPoints(int delta) {
  if (delta > 0) {
    SetPointsTotal(GetPointsTotal() + delta);
    SetPointsEarned(GetPointsEarned() + delta);
  } else {
    // Deductions grow by the loss but stop at the total: with 100 gained and 95 deducted, a loss
    // of 20 stores 100, not 115.
    SetPointsDeducted(std::min(GetPointsDeducted() - delta, GetPointsTotal()));
  }
  RecomputeToward(delta > 0);
  Save();
  Log::Info("League points change by {}", delta);
  LogStanding();

  ProgressMementoSync::get_Host()->Sync();
  if (OnlineLeague::Instance) StartCoroutine(OnlineLeague::Instance->SubmitLeagueValue(get_Points()));
  // Raised last, so listeners read counters and a standing that are already settled and saved.
  RankProgress::Changed.Raise();
}

int LeagueProgress::ComputeMatchPoints(int players, int place, bool bonusOnly, float ratio) const {
  const int bonus = Mathf::RoundToInt(ratio <= ratioLimit ? ratioSlope * ratio - ratioOffset : ratioSlope);
  if (bonusOnly) return bonus;

  const auto span = static_cast<float>(std::max(players - 1, 1));
  // Spreads the places evenly around 0: with 5 players the span is 4, place 0 gives half of
  // `placeDivisor`, place 2 gives 0 and place 4 gives minus half. The span is at least 1, so a
  // lone player causes no division by zero.
  const float standing = (span * 0.5f - static_cast<float>(place)) / (span / placeDivisor);
  const int base = Mathf::RoundToInt(static_cast<float>(GetCurrentWinPoints()) * standing);
  // A negative bonus may shrink a gain but not turn it into a loss: 5 with -2 gives 3, while 5
  // with -8 stays 5.
  if (base >= 0) return base + bonus < 0 ? base : base + bonus;

  const int divisor = GetCurrentLossDivisor();
  // Integer division, so 30 win points with a divisor of 4 give 7; a divisor of 0 means that this
  // tier loses nothing. The bonus plays no part in a loss.
  const int lossPoints = divisor == 0 ? 0 : GetCurrentWinPoints() / divisor;
  return Mathf::RoundToInt(standing * static_cast<float>(lossPoints));
}

LeagueChange LeagueProgress::ApplyMatchResult(int players, int place, bool bonusOnly, float ratio) {
  const LeagueChange before = SnapshotChange();
  AddPoints(ComputeMatchPoints(players, place, bonusOnly, ratio));
  const LeagueChange change = before.WithAfter(league, step, get_Points());
  pendingChange = change.get_PointsGained();
  // The flag is set on entering the top league and cleared outside it; a match that leaves the
  // player in the top league does not touch it.
  if (league != kTopLeague || change.get_LeagueChanged()) TopLeaguePopupDue::Set(league == kTopLeague);
  return change;
}

// Gives back the last match's loss once: a pending -12 takes the deductions from 40 to 28. Zeroing
// `pendingChange` afterwards makes a second call do nothing.
void LeagueProgress::RefundPendingLoss() {
  if (pendingChange >= 0) return;
  SetPointsDeducted(GetPointsDeducted() + pendingChange);
  RecomputeToward(true);
  Save();
  Log::Info("{} league points are given back", -pendingChange);
  LogStanding();
  pendingChange = 0;
  PlayerPrefs::SetInt(kLostPointsKey, 0);
}

int LeagueProgress::DemotionGrace() {
  return ScoringRules::Get().leagueDemotionGrace;
}

void LeagueProgress::Recompute() {
  SettleInTiers(0, std::numeric_limits<int>::max(), get_Points());
}

// Upward, the search starts at the present tier, so it cannot demote. Downward, it ends there and
// adds the grace: with a tier start of 200 and a grace of 20, the tier is lost only below 180.
void LeagueProgress::RecomputeToward(bool upward) {
  if (upward) {
    SettleInTiers(CurrentTier(), std::numeric_limits<int>::max(), get_Points());
  } else {
    SettleInTiers(0, CurrentTier(), get_Points() + DemotionGrace());
  }
}

// Moves to the highest tier of the range that the points reach, if they reach any.
void LeagueProgress::SettleInTiers(int first, int last, int points) {
  // The loop runs on after a match, so the last tier reached wins: thresholds 0, 50 and 100 with
  // 70 points end at tier 1. If none is reached, the standing stays.
  for (int tier = first; tier <= last && tier < std::ssize(thresholds); ++tier) {
    if (points < thresholds[tier]) continue;
    league = tier / kStepsPerLeague;
    step = tier % kStepsPerLeague;
  }
}

// Counters from elsewhere may have gone either way, so the tier is sought over the whole range and
// without the grace.
void LeagueProgress::Refresh() {
  Recompute();
  Save();
  RankProgress::Changed.Raise();
}

void LeagueProgress::SetCounters(int total, int deducted) {
  SetPointsTotal(total);
  SetPointsDeducted(deducted);
  Recompute();
  Save();
}

void LeagueProgress::Save() const {
  Storage::SetString(kSaveKey, Json::Serialize(JsonObject{{"league", league}, {"step", step}}));
}

void LeagueProgress::Load() {
  const JsonValue saved = Json::ParseOrNull(Storage::GetString(kSaveKey));
  // Clamped because both numbers later index the name and label tables; a field that was not saved
  // leaves its default.
  if (saved.Has("league")) league = std::clamp(saved["league"].ToInt(), 0, kTopLeague);
  if (saved.Has("step")) step = std::clamp(saved["step"].ToInt(), 0, kStepsPerLeague - 1);
}

void LeagueProgress::ApplyServerConfig() {
  const JsonValue settings = Json::ParseOrNull(Storage::GetString(kSettingsKey));
  Overwrite(thresholds, settings["thresholds"]);
  Overwrite(winPoints, settings["winPoints"]);
  Overwrite(lossDivisor, settings["lossDivisor"]);
  if (settings.Has("ratioOffset")) ratioOffset = settings["ratioOffset"].ToFloat();
  if (settings.Has("ratioSlope")) ratioSlope = static_cast<float>(settings["ratioSlope"].ToInt());
  if (settings.Has("ratioLimit")) ratioLimit = static_cast<float>(settings["ratioLimit"].ToInt());
}

void LeagueProgress::LogStanding() const {
  Log::Info("League {} {}, with {} points", EnumName(static_cast<League>(league)), kStepsPerLeague - step,
            get_Points());
}

}  // namespace quenzo
