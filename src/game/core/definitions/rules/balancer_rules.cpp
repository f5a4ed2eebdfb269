/*
 * Reads its limits from the shared rules and keeps a balancing factor within them.
 */
#include "game/core/definitions/rules/balancer_rules.h"

#include "engine/base/mathf.h"
#include "game/core/definitions/rules_of_play.h"

namespace quenzo {

const BalancerRules& BalancerRules::Get() {
  return RulesOfPlay::Get();
}

float BalancerRules::BalancedFactor(float factor, float ratio) const {
  // Weak players get 1 to 2, strong ones 0 to 1, the rest 0 to 2: a weak player's 0.7 becomes 1.
  return Mathf::Clamp(factor, ratio < balancerWeakRatio ? 1.f : 0.f, ratio > balancerStrongRatio ? 1.f : 2.f);
}

}  // namespace quenzo
