/*
 * Tests head shot timing and the rated clock against limits in the shared rules.
 */
#include "game/core/definitions/rules/scoring_rules.h"

#include "game/core/definitions/rules_of_play.h"

namespace quenzo {

const ScoringRules& ScoringRules::Get() {
  return RulesOfPlay::Get();
}

bool ScoringRules::IsDoubleHeadShot(float secondsSincePrevious) const {
  // Both tests here are strict, so a value exactly at its limit fails.
  return secondsSincePrevious < doubleHeadShotSeconds;
}

bool ScoringRules::IsRatedClockFull(float secondsLeft) const {
  return secondsLeft > ratedMatchLeastSecondsLeft;
}

}  // namespace quenzo
