#include "game/menus/pause/multiplayer_action_button.h"

#include "game/core/definitions/global_definitions.h"
#include "game/scene/audio/click_sound.h"

namespace quenzo {

QUENZO_REGISTER(MultiplayerActionButton);

void MultiplayerActionButton::Start() {
  if (!GlobalDefinitions::IsMultiplayer) gameObject()->SetActive(false);
}

void MultiplayerActionButton::OnClick() {
  ClickSound::Play();
  Pressed.Raise();
}

}  // namespace quenzo
