/*
 * Waits on the cover for pendingValue seconds of real time, then asks the loader for
 * nextSceneName, or for the main menu when that is empty.
 */
#include "game/startup/scene_transition.h"

#include "game/core/definitions/scene_names.h"
#include "game/core/flow/scene_loader.h"

namespace quenzo {

QUENZO_REGISTER(SceneTransition);

void SceneTransition::Start() {
  StartCoroutine(&SceneTransition::LoadNext);
}

Routine SceneTransition::LoadNext() {
  co_await WaitForSecondsRealtime(static_cast<float>(pendingValue));
  SceneLoader::get_Instance()->LoadSceneAsync(nextSceneName.empty() ? SceneNames::kMainMenu : nextSceneName);
}

}  // namespace quenzo
