#pragma once

#include <deque>

#include "engine/scene/scene.h"

namespace quenzo {

// Keeps the local player's projectiles for reuse: one pool in each match scene. In a networked match it creates them
// over the network, so that every player has a copy.
class ProjectilePool : public ScriptBehaviour {
 public:
  // The prefab, whose name is also that of the projectiles' layer in flight.
  static constexpr char kPrefab[] = "projectiles/Projectile";

  static inline Ref<ProjectilePool> Instance;

  // Null when the scene has no pool.
  static Ref<GameObject> Get();
  static void Return(const Ref<GameObject>& object);

 private:
  void Awake() override;
  void OnDestroy() override;
  Ref<GameObject> Take();

  std::deque<Ref<GameObject>> freeObjects;
  Ref<Transform> poolTransform;
};

}  // namespace quenzo
