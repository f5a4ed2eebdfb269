#include "game/match/enemies/networked_enemy_host.h"

#include "engine/base/unbuilt.h"

namespace quenzo {

void NetworkedEnemyHost::PickLeadingPlayer() {
  Unbuilt();
}

}  // namespace quenzo
