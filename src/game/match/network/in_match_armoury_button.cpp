/*
 * Shows the armoury button while the local participant waits to play and its armoury may be
 * opened, and passes a tap on to that armoury.
 */
#include "game/match/network/in_match_armoury_button.h"

#include "game/core/components/button_handler.h"
#include "game/match/network/in_match_armoury.h"
#include "game/match/network/match_network_player.h"

namespace quenzo {

QUENZO_REGISTER(InMatchArmouryButton);

void InMatchArmouryButton::Describe(Schema<InMatchArmouryButton>& schema) {
  schema.Required("button", &InMatchArmouryButton::button);
}

void InMatchArmouryButton::Start() {
  button->GetComponent<ButtonHandler>()->Clicked.Add(this, &InMatchArmouryButton::OnTap);
}

void InMatchArmouryButton::Update() {
  const Ref<MatchNetworkPlayer> own = MatchNetworkPlayer::Local();
  const bool offered = own && own->waitingToPlay && own->armoury->CanOpenInMatchLobby();
  // Touches the object only when the state changes, not every frame.
  if (button->activeSelf() != offered) button->SetActive(offered);
}

void InMatchArmouryButton::OnTap() {
  // OpenInMatchLobby checks again whether opening is allowed.
  if (const Ref<MatchNetworkPlayer> own = MatchNetworkPlayer::Local()) own->armoury->OpenInMatchLobby();
}

}  // namespace quenzo
