/*
 * Runs one coroutine that takes the pending step, switches the room network to offline mode, runs
 * the step and then loads the main menu.
 */
#include "game/startup/loader_scene.h"

#include <utility>

#include "engine/base/guard.h"
#include "engine/net/rooms/realtime_network.h"
#include "game/core/definitions/scene_names.h"
#include "game/core/flow/scene_loader.h"
#include "game/menus/armoury/armoury_visibility.h"
#include "game/services/social/social_network_manager.h"

namespace quenzo {

QUENZO_REGISTER(LoaderScene);

void LoaderScene::Start() {
  StartCoroutine(&LoaderScene::RunPendingStep);
}

Routine LoaderScene::RunPendingStep() {
  // The scene that was let go of is gone by the next frame.
  co_await NextFrame();
  // Emptied before the step runs, so a later visit to this scene does not repeat it.
  const std::function<void()> step = std::exchange(pendingCallback, nullptr);
  if (ArmouryVisibility::IsLobbyShown()) ArmouryVisibility::SetLobbyShown(false);
  RoomNetwork::set_offlineMode(true);
  if (step) Guard(this, "the loader scene's step", step);
  // The step may leave a sign-in dialog open, so the menu waits for the busy flag.
  co_await WaitWhile([] { return FacebookManager::get_IsBusy(); });
  SceneLoader::get_Instance()->LoadSceneAsync(SceneNames::kMainMenu);
}

}  // namespace quenzo
