/*
 * A click plays the sound and moves the local network player on to the next match, but while the
 * currency shop's window is open it does nothing, not even the sound.
 */
#include "game/scene/widgets/leave_match_button.h"

#include "game/items/inventory/item_manager.h"
#include "game/match/network/match_leaving.h"
#include "game/match/network/match_network_player.h"
#include "game/menus/shop/currency_shop.h"
#include "game/scene/audio/click_sound.h"

namespace quenzo {

QUENZO_REGISTER(LeaveMatchButton);

void LeaveMatchButton::OnClick() {
  const Ref<CurrencyShop> shop = CurrencyShop::get_Instance();
  if (shop && shop->IsWindowOpen()) return;
  ClickSound::Play();
  if (const auto player = ItemManager::sharedManager->myNetworkPlayer) player->leaving->PlayNextRunMatch();
}

}  // namespace quenzo
