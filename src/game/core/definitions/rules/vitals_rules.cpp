/*
 * Works out armour pickups from the shared rules.
 */
#include "game/core/definitions/rules/vitals_rules.h"

#include <algorithm>

#include "game/core/definitions/rules_of_play.h"

namespace quenzo {

const VitalsRules& VitalsRules::Get() {
  return RulesOfPlay::Get();
}

float VitalsRules::ArmourPickupRefill(float wornLimit, float room) const {
  // Small armour is filled up at once; larger armour gains a share of its limit, never past the
  // room: with a share of 0.5, a limit of 10 and room for 3, it gains 3.
  return wornLimit <= smallWornArmour ? room : std::min(room, wornLimit * armourPickupShare);
}

}  // namespace quenzo
