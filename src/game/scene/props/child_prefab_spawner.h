#pragma once

#include <string>
#include <vector>

#include "engine/scene/scene.h"

namespace quenzo {

// Keeps one copy of a prefab, such as a barrel or a mine, as its child, and makes another when that is used up.
class ChildPrefabSpawner : public ScriptBehaviour {
 public:
  static void Describe(Schema<ChildPrefabSpawner>& schema);

  static inline std::vector<Ref<GameObject>> spawners;

  // In a match only the master does anything; its object reaches everyone.
  void Spawn();
  void RespawnLater();

  Ref<GameObject> instance;

 private:
  void Start() override;
  void OnDestroy() override;

  std::string prefab;  // Its resource name.
  float respawnDelay = 0;
  bool networked = false;
};

}  // namespace quenzo
