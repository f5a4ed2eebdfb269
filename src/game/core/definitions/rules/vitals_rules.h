#pragma once

#include "game/core/generic/rule_declarations.h"

namespace quenzo {

// The rules of play of health and armour: a section of `RulesOfPlay`, declared in vitals_rules.def.
struct VitalsRules {
#define QUENZO_RULE QUENZO_RULE_FIELD
#include "game/core/definitions/rules/vitals_rules.def"
#undef QUENZO_RULE

  // The rules in force.
  static const VitalsRules& Get();

  // What one armour pickup adds to worn armour that holds at most `wornLimit` and lacks `room` of it.
  float ArmourPickupRefill(float wornLimit, float room) const;
};

}  // namespace quenzo
