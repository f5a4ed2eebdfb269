#include "game/startup/scene_bootstrap.h"

#include "game/startup/startup_coordinator.h"

namespace quenzo {

QUENZO_REGISTER(SceneBootstrap);

void SceneBootstrap::Describe(Schema<SceneBootstrap>& schema) {
  schema.Required("rootPrefab", &SceneBootstrap::rootPrefab);
}

void SceneBootstrap::Start() {
  if (StartupCoordinator::get_IsLaunchScene() || GameObject::FindWithTag(kRootTag)) return;
  DontDestroyOnLoad(Instantiate(rootPrefab));
}

}  // namespace quenzo
