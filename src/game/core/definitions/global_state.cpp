/*
 * Puts the static match and mode flags back to what the menus expect; leaving for the lobby also
 * primes the loading screen's fields before the loading scene starts.
 */
#include "game/core/definitions/global_state.h"

#include "game/core/definitions/loading_scene_names.h"
#include "game/core/definitions/match_type.h"
#include "game/core/definitions/mode_flags.h"
#include "game/core/definitions/scene_names.h"
#include "game/core/flow/scene_loader.h"
#include "game/items/loading/map_loading_screen.h"
#include "game/scene/audio/music_manager.h"

namespace quenzo {

void GlobalState::ResetMatchFlags() {
  MatchType::IsMultiplayer = true;
  MatchType::InOfflineArena = false;
  ModeFlags::ClearModeFlags();
}

std::shared_ptr<AsyncOperation> GlobalState::LeaveToLobbyScene() {
  const bool capturePoints = ModeFlags::isCapturePoints;  // The one flag that this way out leaves alone.
  ResetMatchFlags();
  // The reset clears all the mode flags, this one included, so the saved value goes back only
  // after it.
  ModeFlags::isCapturePoints = capturePoints;

  // These statics are set before the load begins, so no picture or target from an earlier load is
  // still there when the loading scene runs.
  MusicManager::keepMusicOnNextLoad = true;
  MapLoadingScreen::mapName = SceneNames::kMainMenu;
  MapLoadingScreen::loadingPicture = nullptr;
  MapLoadingScreen::loadTarget = nullptr;
  return SceneManager::LoadSceneAsync(LoadingSceneNames::kLoading);
}

}  // namespace quenzo
