#pragma once

#include "game/core/generic/rule_declarations.h"

namespace quenzo {

// The rules of play of the timed item effects: a section of `RulesOfPlay`, declared in item_effect_rules.def.
struct ItemEffectRules {
#define QUENZO_RULE QUENZO_RULE_FIELD
#include "game/core/definitions/rules/item_effect_rules.def"
#undef QUENZO_RULE

  // The rules in force.
  static const ItemEffectRules& Get();
};

}  // namespace quenzo
