#include "game/progression/rating/match_rating.h"

#include <numeric>

#include "engine/scene/scene.h"
#include "game/progression/rating/balancing.h"
#include "game/services/analytics/analytics_events.h"

namespace quenzo {

namespace {

constexpr float kConfigRetrySeconds = 20;

int SumOfFirst(const std::vector<int>& history, int count) {
  return std::accumulate(history.begin(), history.begin() + std::clamp<int>(count, 0, history.size()), 0);
}

}  // namespace

MatchRating& MatchRating::get_Instance() {
  static MatchRating instance;
  static float nextReloadTime = 0;
  if (!instance.configLoaded && Time::time() > nextReloadTime) {
    nextReloadTime = Time::time() + kConfigRetrySeconds;
    instance.LoadConfig();
    if (!instance.configLoaded) Log::Warning("The match rating has no configuration yet");
  }
  return instance;
}

void MatchRating::BeginMatch(bool counts, bool fullLength) {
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
  if (reportFirstMatches && matchesPlayed < Balancing::kReportedMatches)
    AnalyticsEvents::LogEarlyMatchOutcome(matchesPlayed, won);
}

void MatchRating::OnMatchEnded() {
  if (recordCounts) PushHistory();
  const float ratio = ComputeRatio();
  Balancing::CountMatch(ratio, matchesPlayed, reportFirstMatches);
  if (!CanStep()) return;
  Step(ratio);
  SaveAndApply();
}

bool MatchRating::CanStep() const {
  using enum State;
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
      if (++stateMatches >= firstReviewMatches) ratio < level.lowRatio ? Rate(ratio) : Enter(Steady);
      break;
    case Newcomer:
      StepNewcomer(ratio);
      break;
    case Rated:
      ratingNoticePending = true;
      break;
    case ItemBought:
      if (++stateMatches >= level.strongBoostMatches + level.mildBoostMatches) Enter(Steady);
      break;
    case Steady:
      if (++stateMatches >= GetMatchesForBracket(ratio)) ratio <= strongRatio ? Rate(ratio) : Enter(MildHandicap);
      break;
    case LateBoost:
      ++stateMatches;
      if (ratio < level.lowRatio) {
        Rate(ratio);
      } else if (stateMatches >= lateBoostMatches) {
        Enter(Steady);
      }
      break;
    case EarlyBoost:
      if (++stateMatches == earlyBoostMatches) Enter(ratio >= level.highRatio ? Steady : LateBoost);
      break;
    case MildHandicap:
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
  if (++stateMatches >= earlyReviewMatches && ratio >= level.highRatio) {
    boostKind = Boost::Mild;
    Enter(State::EarlyBoost);
    return;
  }
  if (stateMatches < firstReviewMatches) return;

  if (ratio < level.lowRatio) {
    Rate(ratio);
  } else if (ratio >= level.highRatio || stateMatches != firstReviewMatches) {
    Enter(State::Steady);
  } else {
    boostKind = Boost::Mild;
    Enter(State::LateBoost);
  }
}

void MatchRating::Rate(float ratio) {
  if (!activeThisMatch) return;
  ratingNoticePending = true;
  storedRatio = ratio;
  Enter(State::Rated);
}

void MatchRating::Enter(State next) {
  state = next;
  stateMatches = 0;
}

void MatchRating::SaveAndApply() {
  SaveState();
  ApplyMultipliers();
}

void MatchRating::OnTrainingFinished() {
  if (state == State::Newcomer) {
    state = State::Settling;
    UseFactor(1);
    boostActive = false;
  }
  reportFirstMatches = false;
  SaveState();
}

void MatchRating::OnItemGranted() {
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
  rating.stateMatches = -1;  // The running match does not count.
  rating.SaveAndApply();
}

void MatchRating::EndItemState() {
  MatchRating& rating = get_Instance();
  if (rating.state != State::ItemGranted) return;
  rating.Enter(State::Steady);
  rating.SaveAndApply();
}

const MatchRatingLevel& MatchRating::CurrentLevel() const {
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
  damageFactor = defenceFactor = 1;
  boostActive = false;
  if (state == Newcomer || state == LateBoost || state == EarlyBoost) {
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
  if (state == State::ItemGranted) return deserved;
  if (state != State::ItemBought || deserved == Boost::None) return Boost::None;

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
  boostActive = true;
}

}  // namespace quenzo
