/*
 * Hands out the section on worn items from the one shared set of rules.
 */
#include "game/core/definitions/rules/worn_item_rules.h"

#include "game/core/definitions/rules_of_play.h"

namespace quenzo {

const WornItemRules& WornItemRules::Get() {
  return RulesOfPlay::Get();
}

}  // namespace quenzo
