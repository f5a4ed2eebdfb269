#include "game/match/projectiles/projectile_late_joiners.h"

#include "engine/net/network_view.h"
#include "game/match/network/match_network_player.h"
#include "game/match/projectiles/projectile_kinds.h"
#include "game/match/projectiles/weapon_projectile.h"

namespace quenzo {

QUENZO_REGISTER(ProjectileLateJoiners);

void ProjectileLateJoiners::Describe(Schema<ProjectileLateJoiners>& schema) {
  schema.Required("projectile", &ProjectileLateJoiners::projectile);
}

// The room's events reach the owner's copy, which the projectile names as it wakes.
void ProjectileLateJoiners::OnPlayerJoined(NetworkPlayer player) {
  Tell(player);
}

void ProjectileLateJoiners::OnPlayerConnected(NetworkPlayer player) {
  Tell(player);
}

void ProjectileLateJoiners::Tell(NetworkPlayer player) {
  // A pooled projectile that waits for its next launch has nothing to tell.
  if (!MatchNetworkPlayer::IsMultiplayer() || !projectile->isMine || !projectile->networkView ||
      projectile->hasExploded || projectile->weaponName.empty())
    return;
  if (!projectile->gameObject()->activeInHierarchy()) return;
  const Vector3 at = projectile->cachedTransform->position();
  if (projectile->charge == 1) {
    projectile->networkView->RPC(&WeaponProjectile::ConfigureDefault, player, projectile->weaponName,
                                 projectile->pushRadius, at.x, at.y, at.z);
  } else {
    projectile->networkView->RPC(&WeaponProjectile::Configure, player, projectile->weaponName, projectile->pushRadius,
                                 at.x, at.y, at.z, projectile->charge);
  }
  // A launched projectile's set-up activates it; a held throwable waits to be told it was thrown.
  if (projectile->isActive && ProjectileKinds::IsHeldThrowable(projectile->weaponName))
    projectile->networkView->RPC(&WeaponProjectile::Activate, player);
}

}  // namespace quenzo
