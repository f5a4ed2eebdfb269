/*
 * Settles what a shot leaves behind: the trigger let go, the burst's count and pause, a copy's
 * looping clip and the muzzle flash.
 */
#include "game/items/inventory/item_manager.h"
#include "game/items/weapons/item_prefab.h"
#include "game/match/player/held_item.h"
#include "game/match/player/player_controller.h"
#include "game/match/player/weapon_scope.h"

namespace quenzo {

void PlayerController::OnTriggerReleased(bool cancel) {
  const Ref<ItemPrefab>& item = heldItem->item;
  if (!item) return;
  if (item->chargeReleaseOnTrigger && chargeActive) StopRepeatFire();
  if (item->isChargeWeapon) ReleaseCharge(cancel);
}

void PlayerController::ResetFireTimers() {
  burstCount = 0;
  fireCooldown = -1;
}

void PlayerController::EndFiringOnCopy() {
  itemAnimationLooping = false;
  if (chargeActive) StopRepeatFire();
}

void PlayerController::ShowMuzzleFlash(bool on) {
  const Ref<ItemPrefab> weapon = heldItem->ActiveWeapon();
  if (!weapon || weapon->isProjectileWeapon) return;
  if (weapon->alternatesMuzzle) {
    // All go dark, since the barrel may have changed since the shot.
    for (int barrel = 1; const Ref<Transform>& muzzle : weapon->muzzlePoints) {
      // With barrelIndex 2 and two muzzles, `barrel` counts 1, 2 and the second one lights; with
      // `on` false the && skips the count and each goes dark.
      ItemManager::SetFirstChildActive(muzzle->gameObject(), on && barrel++ == barrelIndex);
    }
    if (on) return;
  }
  const Ref<Transform>& flash = heldItem->muzzleFlashPoint;
  // A raised scope keeps the flash from being lit, but not from being put out.
  if (flash && !(scope->IsZoomed() && on)) ItemManager::SetFirstChildActive(flash->gameObject(), on);
}

}  // namespace quenzo
