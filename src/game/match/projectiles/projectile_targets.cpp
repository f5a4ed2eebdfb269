/*
 * Answers which objects a projectile can hurt and which one it should go for. The searches walk
 * the scene's targets or players, compare squared distances and keep the nearest match, or return
 * null. They keep no state, so callers hold the chosen target themselves and ask IsTargetGone
 * before using it again.
 */
#include "game/match/projectiles/projectile_targets.h"

#include <limits>

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "game/match/deployables/networked_deployable.h"
#include "game/match/enemies/creature.h"
#include "game/match/player/player_controller.h"
#include "game/match/setup/match_scene_initializer.h"
#include "game/match/setup/target_scan.h"
#include "game/progression/appearance/player_appearance.h"

namespace quenzo {

// A player counts as gone when the body has lost its player or he is dead. The more specific
// components are asked before the general IDamageable, and a target with none of them is gone.
bool ProjectileTargets::IsTargetGone(const Ref<Transform>& target) {
  if (!target) return true;
  if (const Ref<PlayerAppearance> body = target->GetComponent<PlayerAppearance>()) {
    return !body->player || body->player->get_IsDead();
  }
  if (const Ref<NetworkedDeployable> deployable = target->GetComponent<NetworkedDeployable>()) {
    return deployable->IsDead();
  }
  if (const Ref<Creature> creature = target->GetComponent<Creature>()) return creature->IsDead();
  if (const Ref<IDamageable> damageable = target->GetComponent<IDamageable>()) return damageable->IsDead();
  return true;
}

bool ProjectileTargets::IsDamageable(const Ref<GameObject>& object) {
  return object && object->GetComponent<IDamageable>();
}

Ref<Transform> ProjectileTargets::FindTarget(Vector3 position, Vector3 heading, const Ref<Transform>& skipped,
                                             float range, float maxAngle) {
  Ref<Transform> best;
  float bestDistance = std::numeric_limits<float>::max();
  for (const Ref<Transform>& candidate : TargetScan::EnumerateTargets(PlayerController::Local())) {
    if (!candidate || candidate == skipped) continue;
    const Vector3 offset = candidate->position() - position;
    // At 180 the angle test is skipped, and heading is not used.
    if (maxAngle < 180 && Vector3::Angle(heading, offset.normalized()) > maxAngle) continue;
    const float distance = offset.sqrMagnitude();
    if (distance >= bestDistance || distance >= range * range) continue;
    RaycastHit hit;
    if (!Physics::Raycast(position, offset.normalized(), hit, range, PlayerController::HitLayerMask())) continue;
    if (!hit.collider || !hit.collider->gameObject()) continue;
    // The first thing the ray meets must belong to the candidate itself, so anything else on the
    // hit layers in between rules it out.
    if (hit.collider->transform()->root() != candidate) continue;
    best = candidate;
    bestDistance = distance;
  }
  return best;
}

Ref<PlayerController> ProjectileTargets::NearestPlayer(Vector3 centre, float radius, const Ref<PlayerController>& local,
                                                       bool enemiesOnly) {
  // The best distance starts at the squared radius, so a player at the radius or beyond is not
  // chosen.
  float nearest = radius * radius;
  Ref<PlayerController> found;
  for (const Ref<PlayerController>& player : MatchSceneInitializer::players) {
    if (!player || player == local || !player->myTransform) continue;
    if (enemiesOnly && !MatchSceneInitializer::IsEnemyOf(player->myTransform)) continue;
    const float distance = (player->myTransform->position() - centre).sqrMagnitude();
    if (distance < nearest) {
      nearest = distance;
      found = player;
    }
  }
  return found;
}

}  // namespace quenzo
