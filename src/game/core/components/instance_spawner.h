#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// Adds a prefab to the scene unless, at the end of the first frame, there is an active component of some class.
class InstanceSpawner : public ScriptBehaviour {
 public:
  static void Describe(Schema<InstanceSpawner>& schema);

 private:
  void Start() override { StartCoroutine(SpawnIfMissing()); }
  Routine SpawnIfMissing();

  Ref<GameObject> prefab;
  std::string watchedClass;
};

}  // namespace quenzo
