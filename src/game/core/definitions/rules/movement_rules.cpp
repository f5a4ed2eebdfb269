/*
 * Hands out the movement section of the one shared set of rules.
 */
#include "game/core/definitions/rules/movement_rules.h"

#include "game/core/definitions/rules_of_play.h"

namespace quenzo {

const MovementRules& MovementRules::Get() {
  return RulesOfPlay::Get();
}

}  // namespace quenzo
