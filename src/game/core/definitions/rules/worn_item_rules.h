#pragma once

#include "game/core/generic/rule_declarations.h"

namespace quenzo {

// The rules of play of the worn items: a section of `RulesOfPlay`, declared in worn_item_rules.def.
struct WornItemRules {
#define QUENZO_RULE QUENZO_RULE_FIELD
#include "game/core/definitions/rules/worn_item_rules.def"
#undef QUENZO_RULE

  // The rules in force.
  static const WornItemRules& Get();
};

}  // namespace quenzo
