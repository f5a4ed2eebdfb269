/*
 * Owns the single match state, built on first use, and puts its kind and mode back for the menus.
 * The way out to the lobby resets first, then fills in the loading screen's static fields before
 * it starts the load.
 */
#include "game/match/state/match_state.h"

#include "game/core/definitions/loading_scene_names.h"
#include "game/core/definitions/scene_names.h"
#include "game/core/flow/scene_loader.h"
#include "game/items/loading/map_loading_screen.h"
#include "game/scene/audio/music_manager.h"

namespace quenzo {

MatchState& MatchState::Current() {
  static MatchState state;
  return state;
}

// The scores and the local player's flags keep their values. A state that was never reset differs
// from a reset one, since IsMultiplayer is false by default.
void MatchState::Reset() {
  MatchState& state = Current();
  state.kind.IsMultiplayer = true;
  state.kind.InOfflineArena = false;
  state.mode.ClearModeFlags();
}

std::shared_ptr<AsyncOperation> MatchState::LeaveToLobbyScene() {
  // Must be read before Reset, which clears it with the other mode flags.
  const bool capturePoints = ModeFlags::Current().isCapturePoints;  // The one flag that this way out leaves alone.
  Reset();
  ModeFlags::Current().isCapturePoints = capturePoints;

  MusicManager::keepMusicOnNextLoad = true;
  MapLoadingScreen::mapName = SceneNames::kMainMenu;
  MapLoadingScreen::loadingPicture = nullptr;
  MapLoadingScreen::loadTarget = nullptr;
  return SceneManager::LoadSceneAsync(LoadingSceneNames::kLoading);
}

}  // namespace quenzo
