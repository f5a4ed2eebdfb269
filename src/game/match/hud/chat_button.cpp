#include "game/match/hud/chat_button.h"

#include "game/core/definitions/player_options.h"
#include "game/match/hud/match_hud.h"
#include "game/menus/settings/settings_window.h"
#include "game/scene/audio/click_sound.h"

namespace quenzo {

QUENZO_REGISTER(ChatButton);

void ChatButton::OnClicked() {
  ClickSound::Play();
  clicked.Raise();
}

// It keeps listening while hidden, or switching chat on again would not bring it back.
void ChatButton::OnEnable() {
  SettingsWindow::HudSwitchChanged.RemoveAll(this);
  SettingsWindow::HudSwitchChanged.Add(this, &ChatButton::Refresh);
  Refresh();
}

void ChatButton::Refresh() {
  gameObject()->SetActive(MatchHud::IsMultiplayer() && PlayerOptions::get_ChatShown());
}

}  // namespace quenzo
