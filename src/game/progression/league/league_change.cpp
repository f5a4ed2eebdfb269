/*
 * Works out the tiers and bar fillings that show a match's effect on the league. A tier numbers
 * the steps of all leagues in one row and indexes the thresholds of `LeagueProgress`, whose
 * instance must exist for the bar and target methods.
 */
#include "game/progression/league/league_change.h"

#include <algorithm>

#include "engine/base/mathf.h"
#include "game/progression/league/league_progress.h"

namespace quenzo {

namespace {

// A bar is never drawn quite empty while there are points in it, and the side that moves away keeps a little more.
constexpr float kSliver = 0.015f;
constexpr float kWideSliver = 0.03f;

int TierStart(int tier) {
  const std::vector<int>& thresholds = LeagueProgress::get_Instance()->thresholds;
  return thresholds[std::clamp(tier, 0, static_cast<int>(thresholds.size()) - 1)];
}

float FractionOfTier(int tier, int points) {
  const int low = TierStart(tier);
  const int high = TierStart(tier + 1);
  // `TierStart` clamps its index, so on the last tier both ends are equal; a full bar is given
  // instead of dividing by zero. Otherwise, 120 points between 100 and 150 give 0.4.
  if (high <= low) return 1;
  return Mathf::Clamp01(static_cast<float>(points - low) / static_cast<float>(high - low));
}

}  // namespace

int LeagueChange::get_TierBefore() const {
  return leagueBefore * LeagueProgress::kStepsPerLeague + stepBefore;
}

int LeagueChange::get_TierAfter() const {
  return leagueAfter * LeagueProgress::kStepsPerLeague + stepAfter;
}

int LeagueChange::get_NextStepTarget() const {
  return LeagueProgress::get_Instance()->GetStepTarget(leagueBefore, stepBefore);
}

float LeagueChange::get_ProgressBefore() const {
  float least = pointsAfter < pointsBefore ? kWideSliver : kSliver;
  if (pointsBefore == 0) least = 0;
  return std::max(least, FractionOfTier(get_TierBefore(), pointsBefore));
}

// Measured against the tier before the match, so both bars share one scale and a promotion fills
// this one to 1. The sliver is dropped once the points fall below that tier's start by more than
// the grace.
float LeagueChange::get_ProgressAfter() const {
  float least = pointsBefore < pointsAfter ? kWideSliver : kSliver;
  if (pointsAfter < TierStart(get_TierBefore()) - LeagueProgress::DemotionGrace()) least = 0;
  return std::max(least, FractionOfTier(get_TierBefore(), pointsAfter));
}

}  // namespace quenzo
