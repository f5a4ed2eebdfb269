#include "game/match/projectiles/projectile_pool.h"

#include "engine/base/unbuilt.h"

namespace quenzo {

Ref<GameObject> ProjectilePool::Get() {
  Unbuilt();
  return {};
}

}  // namespace quenzo
