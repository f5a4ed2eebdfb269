#pragma once

#include "game/core/generic/rule_declarations.h"

namespace quenzo {

// The rules of play of the gadgets: a section of `RulesOfPlay`, declared in gadget_rules.def.
struct GadgetRules {
#define QUENZO_RULE QUENZO_RULE_FIELD
#include "game/core/definitions/rules/gadget_rules.def"
#undef QUENZO_RULE

  // The rules in force.
  static const GadgetRules& Get();
};

}  // namespace quenzo
