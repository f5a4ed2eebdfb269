/*
 * Keeps a loading panel over a running scene until its countdown ends. The shared picture must be
 * set before `Start`, which makes the panel only if the conditions hold. `Update` then holds the
 * busy overlay up until they fail, and clears everything away.
 */
#include "game/items/loading/scene_loading_popup.h"

#include "game/core/flow/scene_loader.h"
#include "game/items/loading/loading_panel.h"
#include "game/match/matchmaking/match_mode_state.h"
#include "game/match/state/mode_flags.h"
#include "game/startup/busy_overlay.h"

namespace quenzo {

QUENZO_REGISTER(SceneLoadingPopup);

void SceneLoadingPopup::Reset() {
  sharedPicture = nullptr;
  isShown = false;
}

bool SceneLoadingPopup::ShouldShow() const {
  return countdown > 0 && sharedPicture && MatchModeState::IsMultiplayer() && !ModeFlags::Current().isLastStanding;
}

void SceneLoadingPopup::Start() {
  if (!ShouldShow()) return;
  panel = LoadingPanel::Create(SceneLoader::get_ActiveSceneName(), sharedPicture);
  isShown = true;
}

void SceneLoadingPopup::Update() {
  if (countdown > 0) countdown -= Time::deltaTime();
  if (ShouldShow()) {
    if (!BusyOverlay::get_IsShown()) BusyOverlay::Show(true);
    return;
  }
  Reset();
  // Stops further updates, so the clearing runs once, and already on the first frame when no panel
  // was due.
  set_enabled(false);
  BusyOverlay::Show(false);
  if (panel) Destroy(panel->gameObject());
  Resources::UnloadUnusedAssets();
}

// A match that is left at once must not keep other screens quiet for good.
void SceneLoadingPopup::OnDestroy() {
  isShown = false;
}

}  // namespace quenzo
