#include "game/match/enemies/creature.h"

#include "engine/base/unbuilt.h"

namespace quenzo {

void Creature::AddStatusEffect(int, float, float) {
  Unbuilt();
}

}  // namespace quenzo
