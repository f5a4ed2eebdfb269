/*
 * Hands out the premium rules and decides from menu visits when the multiplier's popup may show.
 */
#include "game/core/definitions/rules/premium_rules.h"

#include "game/core/definitions/rules_of_play.h"

namespace quenzo {

const PremiumRules& PremiumRules::Get() {
  return RulesOfPlay::Get();
}

bool PremiumRules::IsMultiplierPopupDue(int menuVisits) const {
  // With a limit of 3, the fourth visit is the first to pass.
  return menuVisits > multiplierPopupMenuVisits;
}

}  // namespace quenzo
