#pragma once

#include "game/core/generic/rule_declarations.h"

namespace quenzo {

// The rules of play of scoring and leaving: a section of `RulesOfPlay`, declared in scoring_rules.def.
struct ScoringRules {
#define QUENZO_RULE QUENZO_RULE_FIELD
#include "game/core/definitions/rules/scoring_rules.def"
#undef QUENZO_RULE

  // The rules in force.
  static const ScoringRules& Get();

  // Whether a head shot that follows another by that many seconds is a double head shot.
  bool IsDoubleHeadShot(float secondsSincePrevious) const;

  // Whether a player who comes into a rated match with that many seconds left on its clock plays it whole, for the
  // rating.
  bool IsRatedClockFull(float secondsLeft) const;
};

}  // namespace quenzo
