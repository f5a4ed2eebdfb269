/*
 * Turns the difficulty choice into a factor: 2 gives 1.0, 1 gives 0.8, any other value 0.6.
 */
#include "game/core/definitions/match_flags.h"

namespace quenzo {

float MatchFlags::get_EnemyStrengthFactor() {
  if (EnemyStrengthChoice == 2) return 1.0f;
  return EnemyStrengthChoice == 1 ? 0.8f : 0.6f;
}

}  // namespace quenzo
