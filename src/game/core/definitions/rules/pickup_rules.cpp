/*
 * Hands out the pickup section of the one shared set of rules.
 */
#include "game/core/definitions/rules/pickup_rules.h"

#include "game/core/definitions/rules_of_play.h"

namespace quenzo {

const PickupRules& PickupRules::Get() {
  return RulesOfPlay::Get();
}

}  // namespace quenzo
