#include "game/menus/pause/gated_action_button.h"

#include "engine/scene/scene_manager.h"
#include "game/core/definitions/global_definitions.h"
#include "game/scene/audio/click_sound.h"
#include "game/startup/training_state.h"

namespace quenzo {

QUENZO_REGISTER(GatedActionButton);

// At the first step of the training the pause button is taught, not used.
void GatedActionButton::OnClick() {
  ClickSound::Play();
  const bool taught = SceneManager::ActiveSceneName() == GlobalDefinitions::get_TrainingSceneName() &&
                      TrainingState::get_TrainingStep() == 1;
  if (!taught) Pressed.Raise();
}

}  // namespace quenzo
