#include "game/menus/pause/multiplayer_action_button.h"

#include "game/core/definitions/match_flags.h"
#include "game/scene/audio/click_sound.h"

namespace quenzo {

QUENZO_REGISTER(MultiplayerActionButton);

void MultiplayerActionButton::Start() {
  if (!MatchFlags::IsMultiplayer) gameObject()->SetActive(false);
}

void MultiplayerActionButton::OnClick() {
  ClickSound::Play();
  Pressed.Raise();
}

}  // namespace quenzo
