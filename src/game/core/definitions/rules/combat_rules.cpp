/*
 * Works out damage shares for chain shots and blasts from the shared rules.
 */
#include "game/core/definitions/rules/combat_rules.h"

#include <algorithm>

#include "game/core/definitions/rules_of_play.h"

namespace quenzo {

const CombatRules& CombatRules::Get() {
  return RulesOfPlay::Get();
}

float CombatRules::ChainHitFactor(int hit) const {
  // Hits past the end of the list keep its last factor.
  return chainHitFactors.at(std::clamp(hit, 0, static_cast<int>(chainHitFactors.size()) - 1));
}

float CombatRules::BlastShare(float distanceSquared, float reach) const {
  // Falls with the square of the distance, from 1 at the centre to blastEdgeShare at the reach,
  // which must not be 0: an edge share of 0.5 gives 0.875 halfway out.
  return 1 - (1 - blastEdgeShare) * distanceSquared / (reach * reach);
}

}  // namespace quenzo
