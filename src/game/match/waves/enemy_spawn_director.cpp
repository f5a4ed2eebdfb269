#include "game/match/waves/enemy_spawn_director.h"

#include "engine/base/unbuilt.h"

namespace quenzo {

void EnemySpawnDirector::StartSpawnLoop() {
  Unbuilt();
}

}  // namespace quenzo
