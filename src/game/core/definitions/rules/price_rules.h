#pragma once

#include "game/core/generic/rule_declarations.h"

namespace quenzo {

// The rules of play of prices and rewards: a section of `RulesOfPlay`, declared in price_rules.def.
struct PriceRules {
#define QUENZO_RULE QUENZO_RULE_FIELD
#include "game/core/definitions/rules/price_rules.def"
#undef QUENZO_RULE

  // The rules in force.
  static const PriceRules& Get();

  // The experience that a run of the survival arena with that score earns, its scores read as divided by `divisor`:
  // that of the highest of `arenaExperienceScores` that it reaches, none below the first.
  int ArenaExperience(int score, int divisor) const;
};

}  // namespace quenzo
