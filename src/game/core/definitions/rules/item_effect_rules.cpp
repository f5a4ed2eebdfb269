/*
 * Hands out the section on timed item effects from the one shared set of rules.
 */
#include "game/core/definitions/rules/item_effect_rules.h"

#include "game/core/definitions/rules_of_play.h"

namespace quenzo {

const ItemEffectRules& ItemEffectRules::Get() {
  return RulesOfPlay::Get();
}

}  // namespace quenzo
