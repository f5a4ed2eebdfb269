#pragma once

#include "game/core/generic/rule_declarations.h"

namespace quenzo {

// The rules of play of movement: a section of `RulesOfPlay`, declared in movement_rules.def.
struct MovementRules {
#define QUENZO_RULE QUENZO_RULE_FIELD
#include "game/core/definitions/rules/movement_rules.def"
#undef QUENZO_RULE

  // The rules in force.
  static const MovementRules& Get();
};

}  // namespace quenzo
