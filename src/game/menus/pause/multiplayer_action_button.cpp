#include "game/menus/pause/multiplayer_action_button.h"

#include "game/match/state/match_type.h"
#include "game/scene/audio/click_sound.h"

namespace quenzo {

QUENZO_REGISTER(MultiplayerActionButton);

void MultiplayerActionButton::Start() {
  if (!MatchType::Current().IsMultiplayer) gameObject()->SetActive(false);
}

void MultiplayerActionButton::OnClick() {
  ClickSound::Play();
  Pressed.Raise();
}

}  // namespace quenzo
