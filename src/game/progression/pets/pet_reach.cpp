/*
 * Reads the combat rules afresh at each call and compares distances.
 */
#include "game/progression/pets/pet_reach.h"

#include "game/core/definitions/rules/combat_rules.h"

namespace quenzo {

float PetReach::SightDistance() {
  return CombatRules::Get().petSightDistance;
}

float PetReach::AttackSeconds() {
  return CombatRules::Get().petAttackSeconds;
}

bool PetReach::IsWithin(Vector3 a, Vector3 b, float distance) {
  // Comparing squares avoids a square root; exactly at the distance counts as within.
  return (a - b).sqrMagnitude() <= distance * distance;
}

}  // namespace quenzo
