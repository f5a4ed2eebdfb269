/*
 * Hands out the gadget section of the one shared set of rules.
 */
#include "game/core/definitions/rules/gadget_rules.h"

#include "game/core/definitions/rules_of_play.h"

namespace quenzo {

const GadgetRules& GadgetRules::Get() {
  return RulesOfPlay::Get();
}

}  // namespace quenzo
