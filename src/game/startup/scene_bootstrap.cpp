#include "game/startup/scene_bootstrap.h"

#include "game/startup/startup_coordinator.h"

namespace quenzo {

QUENZO_REGISTER(SceneBootstrap);

void SceneBootstrap::Describe(Schema<SceneBootstrap>& schema) {
  schema.Required("rootPrefab", &SceneBootstrap::rootPrefab);
}

void SceneBootstrap::Start() {
  StartCoroutine(&SceneBootstrap::StartRoutine);
}

Routine SceneBootstrap::StartRoutine() {
  if (StartupCoordinator::get_IsLaunchScene()) co_return;
  if (!GameObject::FindWithTag(kRootTag)) {
    DontDestroyOnLoad(Instantiate(rootPrefab));
    co_await NextFrame();
  }
  // The desktop build has no platform service to set up after the managers.
}

}  // namespace quenzo
