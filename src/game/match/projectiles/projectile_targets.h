#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

class PlayerController;

// What a projectile may strike and steer to: whether a target is gone, whether an object takes damage, and the
// nearest target ahead or player within a blast.
class ProjectileTargets {
 public:
  static bool IsTargetGone(const Ref<Transform>& target);
  static bool IsDamageable(const Ref<GameObject>& object);
  static bool IsWithinRange(Vector3 point, Vector3 centre, float range) {
    return (point - centre).sqrMagnitude() < range * range;
  }
  // The nearest target within `range` of `position` that a ray reaches, other than `skipped`, and no more than
  // `maxAngle` degrees off `heading` (180 for any way).
  static Ref<Transform> FindTarget(Vector3 position, Vector3 heading, const Ref<Transform>& skipped, float range,
                                   float maxAngle);
  // The nearest player within `radius` of `centre` other than `local`, of the other side if `enemiesOnly`.
  static Ref<PlayerController> NearestPlayer(Vector3 centre, float radius, const Ref<PlayerController>& local,
                                             bool enemiesOnly);
};

}  // namespace quenzo
