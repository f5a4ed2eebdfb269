#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// Lets a scene run by itself: if start-up has not made the persistent managers, it makes them.
class SceneBootstrap : public ScriptBehaviour {
 public:
  static constexpr char kRootTag[] = "PersistentRoot";

  static void Describe(Schema<SceneBootstrap>& schema);

 private:
  void Start() override;
  Routine StartRoutine();

  Ref<GameObject> rootPrefab;
};

}  // namespace quenzo
