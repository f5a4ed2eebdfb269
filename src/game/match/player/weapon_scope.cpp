/*
 * Raises and lowers the scope by flipping `zoomed` and fitting the cameras, the HUD's picture and
 * the sound to it. Toggle does all of this on the owner's device, and Lower goes through it; Set,
 * on the others, changes the flag alone. The unzoomed field of view is kept apart in
 * viewFieldOfView, which is what lowering goes back to.
 */
#include "game/match/player/weapon_scope.h"

#include <string>

#include "engine/net/network_view.h"
#include "engine/render/camera.h"
#include "game/items/weapons/item_prefab.h"
#include "game/match/hud/match_hud.h"
#include "game/match/player/held_item.h"
#include "game/match/player/player_controller.h"
#include "game/match/player/player_support.h"
#include "game/startup/training_state.h"

namespace quenzo {

QUENZO_REGISTER(WeaponScope);

using namespace player_support;

void WeaponScope::Describe(Schema<WeaponScope>& schema) {
  schema.Required("player", &WeaponScope::player).Remote("RpcSetZoom", &WeaponScope::Set);
}

void WeaponScope::Toggle() {
  const Ref<ItemPrefab> item = player->heldItem->item;
  if (!item || item->excludedFromTally) return;
  if (InTrainingStep(TrainingStep::FirstMatches)) {
    hintPending = false;
    HideHint(kZoomHint);
  }
  // The flip comes first because the lines below, the RPC's argument included, go by the new
  // value.
  zoomed = !zoomed;
  player->PlaySound(zoomed ? item->get_ZoomInSound() : item->get_ZoomOutSound());
  player->playerCamera->fieldOfView = zoomed ? item->zoomFieldOfView : viewFieldOfView;
  player->weaponCamera->fieldOfView = PlayerController::kWeaponFieldOfView;
  player->weaponCamera->gameObject()->SetActive(!zoomed);
  if (const Ref<MatchHud>& hud = player->hud; hud && zoomed) {
    hud->ShowPicturePanel(std::to_string(item->scopePictureId));
  } else if (hud) {
    hud->HidePicturePanel();
  }
  if (player->isMultiplayer && player->viaRoomService)
    player->get_NetworkView()->RPC(&WeaponScope::Set, RpcTarget::Others, zoomed);
}

void WeaponScope::Lower() {
  if (zoomed) Toggle();
}

void WeaponScope::Set(bool value) {
  if (player->IsCalledByOwner()) zoomed = value;
}

void WeaponScope::ShowHint() {
  const Ref<ItemPrefab>& item = player->heldItem->item;
  if (item && item->showsTrainingHint && hintPending && InTrainingStep(TrainingStep::FirstMatches))
    player_support::ShowHint(kZoomHint, 0);
}

void WeaponScope::set_ViewFieldOfView(float degrees) {
  viewFieldOfView = degrees;
  // With the scope up the value is only stored: set to 70, the view turns to 70 when Toggle lowers
  // the scope.
  if (player->playerCamera && !zoomed) player->playerCamera->fieldOfView = degrees;
}

}  // namespace quenzo
