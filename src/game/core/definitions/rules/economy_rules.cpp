/*
 * Measures a new player's first kills against one goal from the shared rules.
 */
#include "game/core/definitions/rules/economy_rules.h"

#include "game/core/definitions/rules_of_play.h"

namespace quenzo {

const EconomyRules& EconomyRules::Get() {
  return RulesOfPlay::Get();
}

bool EconomyRules::IsAFirstKill(int kills) const {
  // The kill that reaches the goal passes both tests: with a goal of 5, the fifth is still stored
  // and also completes them.
  return kills <= firstKillsGoal;
}

bool EconomyRules::HasAllFirstKills(int kills) const {
  return kills >= firstKillsGoal;
}

}  // namespace quenzo
