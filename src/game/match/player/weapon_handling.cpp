#include "engine/animation/animation.h"
#include "engine/net/network_view.h"
#include "engine/render/camera.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/inventory/weapon_ammo.h"
#include "game/items/weapons/item_prefab.h"
#include "game/items/weapons/weapon_names.h"
#include "game/match/hud/match_hud.h"
#include "game/match/player/grenade_thrower.h"
#include "game/match/player/player_controller.h"
#include "game/match/player/player_mounts.h"
#include "game/match/player/player_support.h"
#include "game/match/player/weapon_scope.h"
#include "game/match/weapons/spawned_object_holder.h"
#include "game/startup/training_state.h"

namespace quenzo {

using namespace player_support;

bool PlayerController::CanTakeAmmo() const {
  const auto ammo = itemManager ? GetWeaponAmmo(itemManager->currentWeaponIndex) : nullptr;
  return ammo && ammo->reserveAmmo < ammo->get_Item()->GetScaledMaxAmmo();
}

void PlayerController::RefillAmmoAndControls() {
  itemManager->RefillOwnedWeapons();
  ClearReloadWarning();
}

void PlayerController::PlayMoveAnimation() {
  PlayHeldAnimation(WeaponClips::kWalk);
}

void PlayerController::PlayIdleAnimation() {
  PlayHeldAnimation(WeaponClips::kIdle);
}

void PlayerController::PlayHeldAnimation(std::string_view clip) {
  if (!IsLocalAuthority() && !mounts->riding) return;
  if (const Ref<Animation> mount = mounts->mounted ? AnimationOf(mounts->Weapon()) : nullptr) {
    const bool attacking = mount->IsPlaying(WeaponClips::kShoot) || mount->IsPlaying(WeaponClips::kShootFirstBarrel) ||
                           mount->IsPlaying(WeaponClips::kShootSecondBarrel);
    if (!attacking) mount->CrossFade(clip);
  }
  const Ref<Animation> animation = AnimationOf(currentItemPrefab);
  if (!animation || (currentItemPrefab->isChargeWeapon && chargeTime > 0)) return;
  if (!animation->IsPlaying(WeaponClips::kChargeEnd)) animation->CrossFade(clip);
}

void PlayerController::OnTriggerReleased(bool cancel) {
  if (!currentItemPrefab) return;
  if (currentItemPrefab->chargeReleaseOnTrigger && chargeActive) StopRepeatFire();
  if (currentItemPrefab->isChargeWeapon) ReleaseCharge(cancel);
}

void PlayerController::ResetFireTimers() {
  burstCount = 0;
  fireCooldown = -1;
}

void PlayerController::ShowMuzzleFlash(bool on) {
  const Ref<ItemPrefab> weapon = ActiveWeapon();
  if (!weapon || weapon->isProjectileWeapon) return;
  if (weapon->alternatesMuzzle) {
    // All go dark, since the barrel may have changed since the shot.
    for (int barrel = 1; const Ref<Transform>& muzzle : weapon->muzzlePoints) {
      ItemManager::SetFirstChildActive(muzzle->gameObject(), on && barrel++ == barrelIndex);
    }
    if (on) return;
  }
  if (muzzleFlashPoint && !(scope->IsZoomed() && on))
    ItemManager::SetFirstChildActive(muzzleFlashPoint->gameObject(), on);
}

}  // namespace quenzo
