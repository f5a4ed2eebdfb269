/*
 * Switches itself off at the start outside multiplayer, and turns a click into a sound followed by
 * the Pressed event.
 */
#include "game/menus/pause/multiplayer_action_button.h"

#include "game/match/hud/match_hud.h"
#include "game/scene/audio/click_sound.h"

namespace quenzo {

QUENZO_REGISTER(MultiplayerActionButton);

void MultiplayerActionButton::Start() {
  if (!MatchHud::IsMultiplayer()) gameObject()->SetActive(false);
}

void MultiplayerActionButton::OnClick() {
  ClickSound::Play();
  Pressed.Raise();
}

}  // namespace quenzo
