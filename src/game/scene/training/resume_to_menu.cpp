/*
 * Opens the main menu on a return from the background and asks for the music to be kept over that
 * load.
 */
#include "game/scene/training/resume_to_menu.h"

#include "game/core/definitions/scene_names.h"
#include "game/items/loading/map_loading_screen.h"
#include "game/scene/audio/click_sound.h"
#include "game/scene/audio/music_manager.h"

namespace quenzo {

QUENZO_REGISTER(ResumeToMenu);

void ResumeToMenu::Describe(Schema<ResumeToMenu>& schema) {
  schema.Field("skip", &ResumeToMenu::skip);
}

void ResumeToMenu::OnApplicationPause(bool paused) {
  if (paused) {
    // From here on a resume leads to the menu; one reported before any pause does not.
    skip = false;
  } else if (!skip) {
    GoToMenu();
  }
}

void ResumeToMenu::GoToMenu() {
  ClickSound::Play();
  MusicManager::keepMusicOnNextLoad = true;
  MapLoadingScreen::Open(SceneNames::kMainMenu);
}

}  // namespace quenzo
