/*
 * Hooks the local player to the armoury's hub and to the display switches. The hub has one slot
 * for each callback, so binding replaces what was there and `UnbindLobby` empties the slots at
 * teardown. Worn items put on and taken off meet in `OnWornItemChanged`, which sends the changed
 * piece again and renews what depends on it.
 */
#include "game/match/player/player_armoury_link.h"

#include "game/items/inventory/item_manager.h"
#include "game/items/wear/item_category.h"
#include "game/match/player/held_item.h"
#include "game/match/player/player_controller.h"
#include "game/match/player/player_menus.h"
#include "game/match/player/player_pickups.h"
#include "game/match/player/player_skin.h"
#include "game/match/player/player_vitals.h"
#include "game/match/player/weapon_change.h"
#include "game/menus/armoury/display_switches.h"
#include "game/menus/armoury/lobby_hub.h"
#include "game/progression/appearance/player_appearance.h"

namespace quenzo {

QUENZO_REGISTER(PlayerArmouryLink);

void PlayerArmouryLink::Describe(Schema<PlayerArmouryLink>& schema) {
  schema.Required("player", &PlayerArmouryLink::player);
}

void PlayerArmouryLink::BindLobbyCallbacks() {
  // The hub must exist here; the caller checks for it first.
  LobbyHub& hub = *LobbyHub::Instance;
  // The first four callbacks hold the controller through this reference. The two for worn items
  // capture `this`, so they must be cleared before the link goes.
  const Ref<PlayerController> owner = player;
  hub.returnAction = [owner] { owner->menus->ReturnFromShop(); };
  hub.onItemPurchased = [owner](const std::string& tag) { owner->pickups->NotifyItemCallback(tag); };
  hub.onWeaponEquipped = [owner](const std::string&) {
    // The tag is ignored: the weapon is the one that the item manager has as current when the
    // callback runs.
    owner->weaponChange->ChangeTo(owner->itemManager->currentWeaponIndex);
  };
  hub.onSkinEquipped = [owner](const std::string&) {
    // In multiplayer this changes nothing, as the skin there comes from the player's record.
    if (!owner->isMultiplayer) owner->skin->WearOfflineSkin();
  };
  hub.onWornItemChanged = [this](int category, const std::string&, const std::string&) { OnWornItemChanged(category); };
  hub.onWornItemRemoved = [this](int category, const std::string&) { OnWornItemChanged(category); };
  // Events forget a destroyed subscriber by themselves.
  DisplaySwitches::Changed.Add(this, &PlayerArmouryLink::ResendAccessoriesHidden);
  DisplaySwitches::Changed.Add(this, &PlayerArmouryLink::ResendVestAndHat);
}

void PlayerArmouryLink::UnbindLobby() {
  const Ref<LobbyHub> hub = LobbyHub::Instance;
  // At teardown the hub may already be gone, and its callbacks with it.
  if (!hub) return;
  hub->returnAction = nullptr;
  hub->onItemPurchased = nullptr;
  hub->onWeaponEquipped = nullptr;
  hub->onSkinEquipped = nullptr;
  hub->onWornItemChanged = nullptr;
  hub->onWornItemRemoved = nullptr;
}

void PlayerArmouryLink::OnWornItemChanged(int category) {
  const Ref<PlayerAppearance> appearance = player->appearance;
  if (category == ItemCategory::kHat) appearance->SyncHat();
  if (category == ItemCategory::kArmour) appearance->SyncArmour();
  if (category == ItemCategory::kCape) appearance->SyncCape();
  if (category == ItemCategory::kBoots) appearance->SyncBoots();
  if (category == ItemCategory::kMask) appearance->SyncMask();
  // Runs for every category, even one not named above, so the countdown takes up the period that
  // the present equipment gives.
  player->vitals->armour.RestartRegeneration();
  player->heldItem->RefreshFactors();
}

void PlayerArmouryLink::ResendAccessoriesHidden() {
  player->appearance->SyncAccessoriesHidden();
}

void PlayerArmouryLink::ResendVestAndHat() {
  player->appearance->SyncArmour();
  player->appearance->SyncHat();
}

}  // namespace quenzo
