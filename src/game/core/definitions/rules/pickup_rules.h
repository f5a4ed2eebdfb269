#pragma once

#include "game/core/generic/rule_declarations.h"

namespace quenzo {

// The rules of play of the pickups: a section of `RulesOfPlay`, declared in pickup_rules.def.
struct PickupRules {
#define QUENZO_RULE QUENZO_RULE_FIELD
#include "game/core/definitions/rules/pickup_rules.def"
#undef QUENZO_RULE

  // The rules in force.
  static const PickupRules& Get();
};

}  // namespace quenzo
