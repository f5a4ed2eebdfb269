#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// A fixed number of copies of one prefab, handed out last in, first out.
class GameObjectStackPool : public ScriptBehaviour {
 public:
  static void Describe(Schema<GameObjectStackPool>& schema);

  // Empty when all are out.
  Ref<GameObject> Take();
  // A full pool takes nothing.
  void Release(Ref<GameObject> object);

 private:
  void Awake() override;

  Ref<GameObject> prefab;
  int capacity = 20;
  std::vector<Ref<GameObject>> items;
};

// Returns its object to the pool after a while.
class PooledLifetime : public ScriptBehaviour {
 public:
  static void Describe(Schema<PooledLifetime>& schema);

  Ref<GameObjectStackPool> pool;
  float lifetime = 1;

 private:
  void OnEnable() override;
  void Update() override;

  float releaseTime = 0;
};

}  // namespace quenzo
