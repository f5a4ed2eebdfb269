/*
 * Copies the local network player's name, clan and logo to the widgets every frame, so a player
 * who arrives late or changes his details shows up without any event.
 */
#include "game/items/widgets/network_player_info_panel.h"

#include "engine/ui/ui_label.h"
#include "engine/ui/ui_texture.h"
#include "game/items/inventory/item_manager.h"
#include "game/match/network/match_network_player.h"

namespace quenzo {

QUENZO_REGISTER(NetworkPlayerInfoPanel);

void NetworkPlayerInfoPanel::Describe(Schema<NetworkPlayerInfoPanel>& schema) {
  schema.Required("nameLabel", &NetworkPlayerInfoPanel::nameLabel)
      .Required("clanLabel", &NetworkPlayerInfoPanel::clanLabel)
      .Required("pictureWidget", &NetworkPlayerInfoPanel::pictureWidget);
}

void NetworkPlayerInfoPanel::Update() {
  // Before the match has made the local player there is nothing to read, and the widgets keep what
  // they hold.
  if (!ItemManager::sharedManager || !ItemManager::sharedManager->myNetworkPlayer) return;
  const Ref<MatchNetworkPlayer> player = ItemManager::sharedManager->myNetworkPlayer;
  nameLabel->set_text(player->nickname);
  clanLabel->set_text(player->clanName);
  pictureWidget->set_mainTexture(player->clanLogo);
}

}  // namespace quenzo
