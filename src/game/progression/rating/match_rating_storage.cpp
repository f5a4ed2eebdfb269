/*
 * Sets up the match rating and keeps it across runs. The constructor takes fallback numbers from
 * the economy rules and lets the configuration section overwrite them. It then loads the saved
 * state, applies the multipliers and reads the history. State and history are stored under
 * separate keys: the state as an object that leaves out zero and unset values, the history as a
 * pair of lists, kills before deaths. Readers and writers here must agree on those keys and that
 * order.
 */
#include "engine/base/guard.h"
#include "engine/base/log.h"
#include "game/core/definitions/progress_keys.h"
#include "game/core/definitions/rules/economy_rules.h"
#include "game/core/json/json.h"
#include "game/progression/rating/balancing.h"
#include "game/progression/rating/match_rating.h"
#include "game/storage/storage.h"

namespace quenzo {

namespace {

using Balancing::Require;

constexpr char kSection[] = "rating";
constexpr char kStateKey[] = "rating.state";

}  // namespace

MatchRating::MatchRating() {
  refreshIntervalSeconds = EconomyRules::Get().offerSeconds;
  itemSetting = EconomyRules::Get().offerDiscountPercent;
  const std::vector<int>& trial = EconomyRules::Get().trialMatchesByRatio;
  bracketLow = trial.at(0);
  bracketMid = trial.at(1);
  bracketHigh = trial.at(2);
  LoadConfig();
  Guard(nullptr, "loading the match rating", [this] { LoadState(); });
  // Without a saved state the tutorial flag decides the start: a trained player begins in Settling
  // without a boost, an untrained one as Newcomer with the strong boost. Saving at once fixes that
  // choice, so finishing the tutorial later doesn't change it on the next start.
  if (state == State::Unset) {
    const bool trained = Storage::GetInt(ProgressKeys::get_TutorialFinishedKey()) == 1;
    state = trained ? State::Settling : State::Newcomer;
    boostKind = trained ? Boost::None : Boost::Strong;
    reportFirstMatches = !trained;
    SaveState();
  }
  ApplyMultipliers();
  Guard(nullptr, "loading the match history", [this] { LoadHistory(); });
}

void MatchRating::LoadConfig() {
  try {
    if (const JsonValue section = Balancing::LoadSection(kSection); section.IsObject()) {
      ReadConfig(section);
      // Returning here skips SetDefaults, which is reached when the section is no object or
      // reading it has thrown an Error.
      return;
    }
  } catch (const Error& error) {
    Log::Warning("The match rating's configuration is faulty: {}", error.what());
  }
  SetDefaults();
}

// Writes straight into the members, so values assigned before an exception stay in place when
// LoadConfig goes on to the defaults.
void MatchRating::ReadConfig(const JsonValue& section) {
  configEnabled = Require(section, "enabled").ToInt() == 1;
  firstReviewMatches = Require(section, "firstReviewMatches").ToInt();
  earlyReviewMatches = Require(section, "earlyReviewMatches").ToInt();
  earlyBoostMatches = Require(section, "state8Matches").ToInt();
  lateBoostMatches = Require(section, "state7Matches").ToInt();
  spareFactor = Require(section, "spareFactor").ToFloat();
  bracketLow = Require(section, "bracketLow").ToInt();
  bracketMid = Require(section, "bracketMid").ToInt();
  bracketHigh = Require(section, "bracketHigh").ToInt();
  ratioWindow = Require(section, "ratioWindow").ToInt();
  refreshIntervalSeconds = Require(section, "refreshIntervalSeconds").ToFloat();
  itemSetting = Require(section, "itemSetting").ToInt();
  mildHandicapFactor = Require(section, "handicap9").ToFloat();
  strongHandicapFactor = Require(section, "handicap10").ToFloat();
  mildHandicapMatches = Require(section, "state9Matches").ToInt();
  strongHandicapMatches = Require(section, "state10Matches").ToInt();
  strongRatio = Require(section, "strongRatio").ToFloat();
  trialHandicapMatches = Require(section, "state11Matches").ToInt();
  trialHandicapFactor = Require(section, "handicap11").ToFloat();

  // The rows are gathered in a local list, so the old levels are replaced only once the whole list
  // has been read and found not empty.
  std::vector<MatchRatingLevel> rows;
  std::ranges::transform(Require(section, "levels").AsList(), std::back_inserter(rows), &RowFromEntry);
  if (rows.empty()) throw FormatError("it has no levels");
  levels = std::move(rows);
  configLoaded = true;
}

MatchRatingLevel MatchRating::RowFromEntry(const JsonValue& entry) {
  return {
      .matchesLow = Require(entry, "matchesLow").ToInt(),
      .matchesMid = Require(entry, "matchesMid").ToInt(),
      .matchesHigh = Require(entry, "matchesHigh").ToInt(),
      .lowRatio = Require(entry, "lowRatio").ToFloat(),
      .highRatio = Require(entry, "highRatio").ToFloat(),
      .strongBoost = Require(entry, "strongBoost").ToFloat(),
      .mildBoost = Require(entry, "mildBoost").ToFloat(),
      .strongBoostMatches = Require(entry, "strongBoostMatches").ToInt(),
      .mildBoostMatches = Require(entry, "mildBoostMatches").ToInt(),
  };
}

void MatchRating::SetDefaults() {
  activeThisMatch = false;
  // Levels that are already there are kept; only an empty list is filled with default rows, so a
  // level can be looked up even without a configuration.
  if (levels.empty()) levels.resize(Balancing::kDefaultLevelCount);
}

void MatchRating::LoadState() {
  const JsonValue saved = Json::ParseOrNull(Storage::GetString(kStateKey));
  stateMatches = saved["stateMatches"].ToInt();
  matchesPlayed = saved["matchesPlayed"].ToInt();
  reportFirstMatches = saved["reportFirstMatches"].ToInt() == 1;
  storedRatio = saved["storedRatio"].ToFloat();
  keptValue = saved["keptValue"].ToFloat();
  boostKind = static_cast<Boost>(saved["boostKind"].ToInt());
  state = static_cast<State>(saved["state"].ToInt());
}

// Writes counts and values only when they are above zero, while the state itself is written
// unconditionally. A settled player with no matches and no ratio thus saves nothing but the state.
void MatchRating::SaveState() const {
  JsonObject saved;
  if (stateMatches > 0) saved["stateMatches"] = stateMatches;
  if (matchesPlayed > 0) saved["matchesPlayed"] = matchesPlayed;
  if (reportFirstMatches) saved["reportFirstMatches"] = 1;
  if (storedRatio > 0) saved["storedRatio"] = storedRatio;
  if (keptValue > 0) saved["keptValue"] = keptValue;
  // Every boosted state keeps its boost, or a restart would end it early.
  const bool boosted = state == State::Newcomer || state == State::LateBoost || state == State::EarlyBoost;
  if (boosted && boostKind != Boost::None) saved["boostKind"] = static_cast<int>(boostKind);
  saved["state"] = static_cast<int>(state);
  Storage::SetString(kStateKey, Json::Serialize(saved));
}

void MatchRating::LoadHistory() {
  const JsonValue saved = Json::ParseOrNull(Storage::GetString(kHistoryKey));
  if (!saved.IsList()) return;
  const JsonList& pair = saved.AsList();
  // Anything but exactly two lists is ignored and leaves the present history untouched. The first
  // list is kills and the second deaths, as PushHistory writes them.
  if (pair.size() != 2 || !pair[0].IsList() || !pair[1].IsList()) return;
  killsPerMatch = Balancing::ToInts(pair[0]);
  deathsPerMatch = Balancing::ToInts(pair[1]);
}

void MatchRating::PushHistory() {
  // The exchange hands over the finished match's count and zeroes it in one step. After 5 kills
  // and 2 deaths, 5 goes to the kills and 2 to the deaths, and the next match counts from 0.
  Balancing::PushFront(killsPerMatch, std::exchange(matchKills, 0));
  Balancing::PushFront(deathsPerMatch, std::exchange(matchDeaths, 0));
  const JsonList pair = {JsonValue::ListOf(killsPerMatch), JsonValue::ListOf(deathsPerMatch)};
  Storage::SetString(kHistoryKey, Json::Serialize(pair));
}

}  // namespace quenzo
