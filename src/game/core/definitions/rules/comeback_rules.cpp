/*
 * Hands out the comeback section of the one shared set of rules.
 */
#include "game/core/definitions/rules/comeback_rules.h"

#include "game/core/definitions/rules_of_play.h"

namespace quenzo {

const ComebackRules& ComebackRules::Get() {
  return RulesOfPlay::Get();
}

}  // namespace quenzo
