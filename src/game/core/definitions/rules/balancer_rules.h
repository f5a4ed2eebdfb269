#pragma once

#include "game/core/generic/rule_declarations.h"

namespace quenzo {

// The rules of play of the balancer: a section of `RulesOfPlay`, declared in balancer_rules.def.
struct BalancerRules {
#define QUENZO_RULE QUENZO_RULE_FIELD
#include "game/core/definitions/rules/balancer_rules.def"
#undef QUENZO_RULE

  // The rules in force.
  static const BalancerRules& Get();

  // What the balancer makes of a factor for a player with that ratio of kills to deaths: a weak player is never held
  // back, and a strong one never helped.
  float BalancedFactor(float factor, float ratio) const;
};

}  // namespace quenzo
