#pragma once

#include "game/core/generic/rule_declarations.h"

namespace quenzo {

// The rules of play of the premium account: a section of `RulesOfPlay`, declared in premium_rules.def.
struct PremiumRules {
#define QUENZO_RULE QUENZO_RULE_FIELD
#include "game/core/definitions/rules/premium_rules.def"
#undef QUENZO_RULE

  // The rules in force.
  static const PremiumRules& Get();

  // Whether the popup of the multiplier may show in the main menu after that many visits to it.
  bool IsMultiplierPopupDue(int menuVisits) const;
};

}  // namespace quenzo
