#pragma once

#include "game/core/generic/rule_declarations.h"

namespace quenzo {

// The rules of play of coming back: a section of `RulesOfPlay`, declared in comeback_rules.def.
struct ComebackRules {
#define QUENZO_RULE QUENZO_RULE_FIELD
#include "game/core/definitions/rules/comeback_rules.def"
#undef QUENZO_RULE

  // The rules in force.
  static const ComebackRules& Get();
};

}  // namespace quenzo
