/*
 * Turns arena scores into experience through two lists of the shared rules, matched by position.
 */
#include "game/core/definitions/rules/price_rules.h"

#include "game/core/definitions/rules_of_play.h"

namespace quenzo {

const PriceRules& PriceRules::Get() {
  return RulesOfPlay::Get();
}

int PriceRules::ArenaExperience(int score, int divisor) const {
  int experience = 0;
  for (size_t i = 0; i < arenaExperienceScores.size(); ++i) {
    // The last score reached wins, which relies on the ascending order that RulesOfPlay::Read
    // checks. The division drops fractions: 25 by a divisor of 2 is reached at 12. The divisor
    // must not be 0.
    if (score >= arenaExperienceScores[i] / divisor) experience = arenaExperience.at(i);
  }
  return experience;
}

}  // namespace quenzo
