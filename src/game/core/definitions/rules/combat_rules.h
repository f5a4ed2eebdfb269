#pragma once

#include "game/core/generic/rule_declarations.h"

namespace quenzo {

// The rules of play of combat: a section of `RulesOfPlay`, declared in combat_rules.def.
struct CombatRules {
#define QUENZO_RULE QUENZO_RULE_FIELD
#include "game/core/definitions/rules/combat_rules.def"
#undef QUENZO_RULE

  // The rules in force.
  static const CombatRules& Get();

  // What a hit of a chain shot is worth, the first being 0.
  float ChainHitFactor(int hit) const;

  // The share of its damage that a blast of the given reach deals at the square of a distance from its centre.
  float BlastShare(float distanceSquared, float reach) const;
};

}  // namespace quenzo
