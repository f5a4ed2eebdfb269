#include "game/match/projectiles/weapon_projectile.h"

#include "engine/base/unbuilt.h"

namespace quenzo {

void WeaponProjectile::Launch(const std::string&, float, float) {
  Unbuilt();
}

void WeaponProjectile::AnnounceOwner(int) {
  Unbuilt();
}

float WeaponProjectile::GetLaunchForce() const {
  Unbuilt();
  return {};
}

void WeaponProjectile::Throw() {
  Unbuilt();
}

Routine WeaponProjectile::ExplodeRoutine(Ref<Collider>) {
  Unbuilt();
  co_return;
}

}  // namespace quenzo
