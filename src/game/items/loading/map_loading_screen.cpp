#include "game/items/loading/map_loading_screen.h"

#include <utility>

#include "engine/base/guard.h"
#include "game/core/definitions/loading_scene_names.h"
#include "game/core/definitions/scene_names.h"
#include "game/core/flow/scene_loader.h"
#include "game/items/loading/loading_panel.h"
#include "game/match/network/match_time_stats.h"
#include "game/startup/busy_overlay.h"

namespace quenzo {

QUENZO_REGISTER(MapLoadingScreen);

void MapLoadingScreen::Open(std::string sceneName, Ref<Texture> picture, std::function<void()> ahead) {
  mapName = std::move(sceneName);
  loadingPicture = std::move(picture);
  aheadOfLoad = std::move(ahead);
  loadTarget = nullptr;
  // The screen on view stays until the loading screen has come, and takes no taps meanwhile: the indicator says at
  // once that the tap was taken.
  ShowBusy();
  SceneLoader::get_Instance()->LoadSceneAsync(LoadingSceneNames::kLoading);
}

void MapLoadingScreen::Start() {
  // First, so that a fault in the panel cannot strand the player here.
  BeginLoad(this);
  LoadingPanel::Create(mapName, loadingPicture);
  if (MatchTimeStats::Instance) MatchTimeStats::Instance->Flush();
}

void MapLoadingScreen::OnDestroy() {
  loadTarget = nullptr;
  loadingPicture = nullptr;
  // The main menu takes the indicator down itself, once it is ready.
  if (mapName != SceneNames::kMainMenu) BusyOverlay::Show(false);
}

void MapLoadingScreen::BeginLoad(const Ref<ScriptBehaviour>& target) {
  loadTarget = target;
  if (pendingDelay != kNeverLoad) target->Invoke(LoadIfTargetSet, pendingDelay);
  pendingDelay = defaultDelay;
  ShowBusy();
}

void MapLoadingScreen::ShowBusy() {
  BusyOverlay::Show(true);
}

void MapLoadingScreen::LoadMap() {
  // Taken first, so that it runs once whatever it does; a fault in it leaves the scene to load as it would.
  if (const std::function<void()> ahead = std::exchange(aheadOfLoad, {})) {
    Guard(nullptr, "preparing the scene ahead", ahead);
  }
  if (mapName == SceneNames::kMainMenu) {
    SceneLoader::get_Instance()->LoadScene(mapName);
  } else {
    SceneLoader::get_Instance()->LoadSceneAsync(mapName);
  }
}

void MapLoadingScreen::LoadIfTargetSet() {
  if (loadTarget) LoadMap();
}

}  // namespace quenzo
