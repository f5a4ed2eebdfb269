/*
 * Decides after each match whether the player gets a boost, a handicap or neither, as a state
 * machine that counts matches in its current state. `BeginMatch` fixes what the match may
 * influence, the kill and death counters run during it, and `OnMatchEnded` pushes them into the
 * history, computes the ratio and takes one step. A change of state is then saved and turned into
 * damage and defence factors. Training and item events switch the state from outside. Everything
 * hangs on one instance, which is rebuilt when the profile folder changes.
 */
#include "game/progression/rating/match_rating.h"

#include <filesystem>
#include <numeric>

#include "engine/base/guard.h"
#include "engine/base/log.h"
#include "engine/device/profile.h"
#include "engine/scene/scene.h"
#include "game/core/definitions/progress_keys.h"
#include "game/core/definitions/rules/economy_rules.h"
#include "game/core/json/json.h"
#include "game/progression/rating/balancing.h"
#include "game/services/analytics/analytics_events.h"
#include "game/storage/storage.h"

namespace quenzo {

namespace {

constexpr float kConfigRetrySeconds = 20;

int SumOfFirst(const std::vector<int>& history, int count) {
  // The clamp keeps the range inside the history: a window of 50 over 30 matches sums 30, and a
  // zero or negative window sums nothing.
  return std::accumulate(history.begin(), history.begin() + std::clamp<int>(count, 0, history.size()), 0);
}

}  // namespace

MatchRating& MatchRating::get_Instance() {
  static MatchRating instance;
  static float nextReloadTime = 0;
  // The rating is the profile's: another profile's is not carried over to this one.
  static std::filesystem::path profile = Profile::folder();
  if (const std::filesystem::path& open = Profile::folder(); open.native() != profile.native()) {
    // The constructor reads the newly opened profile's storage. Assigning into the same object
    // keeps references handed out earlier valid, though they now see the new profile's rating.
    instance = MatchRating();
    nextReloadTime = 0;
    profile = open;
  }
  // Without a configuration, each call may try again, but no sooner than 20 seconds after the last
  // try: one at 50 s is followed by one after 70 s at the earliest.
  if (!instance.configLoaded && Time::time() > nextReloadTime) {
    nextReloadTime = Time::time() + kConfigRetrySeconds;
    instance.LoadConfig();
    if (!instance.configLoaded) Log::Warning("The match rating has no configuration yet");
  }
  return instance;
}

void MatchRating::BeginMatch(bool counts, bool fullLength) {
  // Three separate permissions. The first lets the match enter the history, the second lets the
  // early and boosted states advance, and the third, the strictest, is needed for counting kills,
  // for handicaps and item boosts, and for `Rate`.
  recordCounts = counts && fullLength;
  progressThisMatch = fullLength && configLoaded;
  activeThisMatch = recordCounts && configEnabled && configLoaded;
}

void MatchRating::CountKill() {
  if (activeThisMatch) ++matchKills;
}

void MatchRating::CountDeath() {
  if (activeThisMatch) ++matchDeaths;
}

void MatchRating::ReportMatchOutcome(bool won) const {
  // `OnMatchEnded` raises `matchesPlayed`, so this must run before it to carry the same match
  // number as the ratio report.
  if (reportFirstMatches && matchesPlayed < Balancing::kReportedMatches)
    AnalyticsEvents::LogEarlyMatchOutcome(matchesPlayed, won);
}

void MatchRating::OnMatchEnded() {
  // The history comes first so that the ratio includes the match that has just ended.
  if (recordCounts) PushHistory();
  const float ratio = ComputeRatio();
  Balancing::CountMatch(ratio, matchesPlayed, reportFirstMatches);
  if (!CanStep()) return;
  Step(ratio);
  SaveAndApply();
}

bool MatchRating::CanStep() const {
  using enum State;
  // Boosted and early states move on after any full-length match with a configuration, while the
  // handicaps and the rated state need a match that counts. `ItemGranted` falls to the default;
  // `Step` does nothing for it, but the state is still saved and the factors applied again.
  switch (state) {
    case Settling:
    case Newcomer:
    case ItemBought:
    case LateBoost:
    case EarlyBoost:
      return progressThisMatch;
    case Rated:
    case Steady:
    case MildHandicap:
    case StrongHandicap:
    case TrialHandicap:
      return activeThisMatch;
    default:
      return true;
  }
}

void MatchRating::Step(float ratio) {
  using enum State;
  const MatchRatingLevel& level = CurrentLevel();
  switch (state) {
    case Settling:
      // `Rate` may refuse when the match does not count. The count then stays at or above the
      // limit, so the next match that steps tries again.
      if (++stateMatches >= firstReviewMatches) ratio < level.lowRatio ? Rate(ratio) : Enter(Steady);
      break;
    case Newcomer:
      StepNewcomer(ratio);
      break;
    case Rated:
      // The state waits here for an item event; each match that counts raises the notice again.
      ratingNoticePending = true;
      break;
    case ItemBought:
      // With the default 2 strong and 2 mild matches the state ends after the fourth, which
      // matches the span that `ItemBoost` hands out.
      if (++stateMatches >= level.strongBoostMatches + level.mildBoostMatches) Enter(Steady);
      break;
    case Steady:
      // With the default level, a ratio of 0.9 is reviewed after 15 matches and leads to `Rate`,
      // while 2.0 is reviewed after 20 and leads to the first handicap.
      if (++stateMatches >= GetMatchesForBracket(ratio)) ratio <= strongRatio ? Rate(ratio) : Enter(MildHandicap);
      break;
    case LateBoost:
      ++stateMatches;
      // A low ratio ends this state without waiting for the match limit.
      if (ratio < level.lowRatio) {
        Rate(ratio);
      } else if (stateMatches >= lateBoostMatches) {
        Enter(Steady);
      }
      break;
    case EarlyBoost:
      // The boost ends here in either case: a ratio that is still high goes straight to `Steady`,
      // and a lower one gets the mild boost for a while longer.
      if (++stateMatches == earlyBoostMatches) Enter(ratio >= level.highRatio ? Steady : LateBoost);
      break;
    case MildHandicap:
      // The handicaps form a chain: by default two matches at 0.85, then two at 0.7, and then the
      // player is rated.
      if (++stateMatches >= mildHandicapMatches) Enter(StrongHandicap);
      break;
    case StrongHandicap:
      if (++stateMatches >= strongHandicapMatches) Rate(ratio);
      break;
    case TrialHandicap:
      if (++stateMatches >= trialHandicapMatches) Enter(Steady);
      break;
    default:
      break;
  }
}

void MatchRating::StepNewcomer(float ratio) {
  const MatchRatingLevel& level = CurrentLevel();
  // The increment stands first in the condition so that it happens whatever the ratio is; the
  // tests below rely on the new count.
  if (++stateMatches >= earlyReviewMatches && ratio >= level.highRatio) {
    boostKind = Boost::Mild;
    Enter(State::EarlyBoost);
    return;
  }
  if (stateMatches < firstReviewMatches) return;

  if (ratio < level.lowRatio) {
    Rate(ratio);
  } else if (ratio >= level.highRatio || stateMatches != firstReviewMatches) {
    // With the defaults, a ratio of 0.8 at exactly the fifth match earns the late boost. A later
    // count arises when `Rate` refused at the fifth match, and a middle ratio then goes to
    // `Steady` without a further boost.
    Enter(State::Steady);
  } else {
    boostKind = Boost::Mild;
    Enter(State::LateBoost);
  }
}

void MatchRating::Rate(float ratio) {
  // A match that does not count leaves the state, the notice and the stored ratio as they were.
  if (!activeThisMatch) return;
  ratingNoticePending = true;
  // Kept because `ItemBoost` and `GetBracketValue` judge the player by the ratio at the time of
  // rating, not by the current one.
  storedRatio = ratio;
  Enter(State::Rated);
}

void MatchRating::Enter(State next) {
  state = next;
  // Each state counts its own matches from zero. Nothing is saved or applied here, so callers that
  // are not inside `Step` must follow with `SaveAndApply`.
  stateMatches = 0;
}

void MatchRating::SaveAndApply() {
  SaveState();
  ApplyMultipliers();
}

void MatchRating::OnTrainingFinished() {
  if (state == State::Newcomer) {
    // Set directly rather than through `Enter`, so matches already counted as a newcomer carry
    // over.
    state = State::Settling;
    UseFactor(1);
    // Must come after `UseFactor`, which raises the flag even for a factor of 1.
    boostActive = false;
  }
  reportFirstMatches = false;
  SaveState();
}

void MatchRating::OnItemGranted() {
  // The notice is cleared even if the match does not count and the state therefore stays.
  ratingNoticePending = false;
  if (!activeThisMatch) return;
  Enter(State::ItemGranted);
  SaveAndApply();
}

void MatchRating::OnItemBought() {
  MatchRating& rating = get_Instance();
  rating.Enter(State::ItemBought);
  rating.SaveAndApply();
}

void MatchRating::OnTutorialLoadout() {
  MatchRating& rating = get_Instance();
  rating.Enter(State::TrialHandicap);
  // By default the handicap lasts one match. The running match lifts the count from -1 to 0, the
  // next one to 1, and only then does `Step` go on to `Steady`.
  rating.stateMatches = -1;  // The running match does not count.
  rating.SaveAndApply();
}

void MatchRating::EndItemState() {
  MatchRating& rating = get_Instance();
  // Any other state is left alone, so a call without a granted item changes nothing.
  if (rating.state != State::ItemGranted) return;
  rating.Enter(State::Steady);
  rating.SaveAndApply();
}

const MatchRatingLevel& MatchRating::CurrentLevel() const {
  // `ReadConfig` refuses an empty list and `SetDefaults` fills one, so there is a row to pick once
  // the constructor has loaded the configuration.
  return At(levels, Balancing::CurrentLevelIndex(levels.size()));
}

float MatchRating::ComputeRatio() const {
  return Balancing::Ratio(SumOfFirst(killsPerMatch, ratioWindow), SumOfFirst(deathsPerMatch, ratioWindow));
}

int MatchRating::GetBracketValue() const {
  return Balancing::ByRatio(CurrentLevel(), storedRatio, bracketLow, bracketMid, bracketHigh);
}

int MatchRating::GetMatchesForBracket(float ratio) const {
  const MatchRatingLevel& level = CurrentLevel();
  return Balancing::ByRatio(level, ratio, level.matchesLow, level.matchesMid, level.matchesHigh);
}

void MatchRating::ApplyMultipliers() {
  using enum State;
  // Starts from neutral, because the branches below only set factors and would otherwise leave
  // those of the previous state in force.
  damageFactor = defenceFactor = 1;
  boostActive = false;
  if (state == Newcomer || state == LateBoost || state == EarlyBoost) {
    // The boosts of new players apply even if the match does not count; the handicaps and item
    // boosts below do not.
    UseBoost(boostKind);
    boostActive = true;
  }
  if (activeThisMatch) {
    if (state == MildHandicap) UseFactor(mildHandicapFactor);
    if (state == StrongHandicap) UseFactor(strongHandicapFactor);
    if (state == TrialHandicap) UseFactor(trialHandicapFactor);
    UseBoost(ItemBoost());
  }
  Balancing::SendFactorsToPlayer(damageFactor, defenceFactor);
}

// A new item comes with a boost, the larger and longer the worse the player was doing.
MatchRating::Boost MatchRating::ItemBoost() const {
  const MatchRatingLevel& level = CurrentLevel();
  const Boost deserved = Balancing::ByRatio(level, storedRatio, Boost::Strong, Boost::Mild, Boost::None);
  // A granted item keeps its boost for as long as the state lasts, with no match limit.
  if (state == State::ItemGranted) return deserved;
  if (state != State::ItemBought || deserved == Boost::None) return Boost::None;

  // With the default level, a stored ratio of 0.3 gives two strong matches and then two mild ones.
  // A ratio of 0.9 gives two mild ones from the start and none for the rest of the state.
  const int strongMatches = deserved == Boost::Strong ? level.strongBoostMatches : 0;
  if (stateMatches < strongMatches) return Boost::Strong;
  return stateMatches < strongMatches + level.mildBoostMatches ? Boost::Mild : Boost::None;
}

void MatchRating::UseBoost(Boost boost) {
  if (boost == Boost::Mild) UseFactor(CurrentLevel().mildBoost);
  if (boost == Boost::Strong) UseFactor(CurrentLevel().strongBoost);
}

void MatchRating::UseFactor(float factor) {
  damageFactor = defenceFactor = factor;
  // Raised for handicaps too, so the flag tells that a factor was set, not that it helps the
  // player.
  boostActive = true;
}

}  // namespace quenzo

namespace quenzo {

namespace {

using Balancing::Require;

constexpr char kSection[] = "rating";
constexpr char kStateKey[] = "rating.state";

}  // namespace

MatchRating::MatchRating() {
  refreshIntervalSeconds = EconomyRules::Get().offerSeconds;
  itemSetting = EconomyRules::Get().offerDiscountPercent;
  // The rules of play come first as fallbacks, and `LoadConfig` may overwrite them. The list needs
  // three entries, as `at` throws for a missing one.
  const std::vector<int>& trial = EconomyRules::Get().trialMatchesByRatio;
  bracketLow = trial.at(0);
  bracketMid = trial.at(1);
  bracketHigh = trial.at(2);
  LoadConfig();
  Guard(nullptr, "loading the match rating", [this] { LoadState(); });
  // `SaveState` writes the state each time, so `Unset` after loading means that this profile has
  // no saved rating yet. The finished tutorial then decides between settling in and a strong
  // newcomer's boost.
  if (state == State::Unset) {
    const bool trained = Storage::GetInt(ProgressKeys::get_TutorialFinishedKey()) == 1;
    state = trained ? State::Settling : State::Newcomer;
    boostKind = trained ? Boost::None : Boost::Strong;
    reportFirstMatches = !trained;
    SaveState();
  }
  // Needs both the levels and the state, so it has to follow `LoadConfig` and `LoadState`.
  ApplyMultipliers();
  Guard(nullptr, "loading the match history", [this] { LoadHistory(); });
}

void MatchRating::LoadConfig() {
  try {
    if (const JsonValue section = Balancing::LoadSection(kSection); section.IsObject()) {
      ReadConfig(section);
      return;
    }
  } catch (const Error& error) {
    Log::Warning("The match rating's configuration is faulty: {}", error.what());
  }
  // Reached for a missing section as well as for a faulty one. `configLoaded` is left as it is, so
  // while it is false `get_Instance` keeps trying.
  SetDefaults();
}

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

  // The rows are built aside and moved in last, so a faulty entry throws while the old levels are
  // still whole. The single numbers above are assigned as they are read and stay changed.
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
  // Levels from an earlier load are kept; only an empty list gets the default rows.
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

void MatchRating::SaveState() const {
  JsonObject saved;
  // Zero and false values are left out, and `LoadState` reads those members as absent ones.
  if (stateMatches > 0) saved["stateMatches"] = stateMatches;
  if (matchesPlayed > 0) saved["matchesPlayed"] = matchesPlayed;
  if (reportFirstMatches) saved["reportFirstMatches"] = 1;
  if (storedRatio > 0) saved["storedRatio"] = storedRatio;
  if (keptValue > 0) saved["keptValue"] = keptValue;
  // Every boosted state keeps its boost, or a restart would end it early.
  const bool boosted = state == State::Newcomer || state == State::LateBoost || state == State::EarlyBoost;
  if (boosted && boostKind != Boost::None) saved["boostKind"] = static_cast<int>(boostKind);
  // The enum numbers are the stored form, so renumbering `State` or `Boost` would change the
  // meaning of existing saves.
  saved["state"] = static_cast<int>(state);
  Storage::SetString(kStateKey, Json::Serialize(saved));
}

void MatchRating::LoadHistory() {
  const JsonValue saved = Json::ParseOrNull(Storage::GetString(kHistoryKey));
  // Anything but a list of two lists leaves the thirty zeros the members start with. Loaded lists
  // keep their own length, since `PushFront` drops one value for each it adds.
  if (!saved.IsList()) return;
  const JsonList& pair = saved.AsList();
  if (pair.size() != 2 || !pair[0].IsList() || !pair[1].IsList()) return;
  killsPerMatch = Balancing::ToInts(pair[0]);
  deathsPerMatch = Balancing::ToInts(pair[1]);
}

void MatchRating::PushHistory() {
  // The exchange also resets the counter, so the next match starts from zero. Kills go before
  // deaths in the saved pair, the order in which `LoadHistory` reads them.
  Balancing::PushFront(killsPerMatch, std::exchange(matchKills, 0));
  Balancing::PushFront(deathsPerMatch, std::exchange(matchDeaths, 0));
  const JsonList pair = {JsonValue::ListOf(killsPerMatch), JsonValue::ListOf(deathsPerMatch)};
  Storage::SetString(kHistoryKey, Json::Serialize(pair));
}

}  // namespace quenzo
