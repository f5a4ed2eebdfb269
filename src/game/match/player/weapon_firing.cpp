#include "game/match/player/weapon_firing.h"

#include "engine/physics/rigidbody.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/inventory/item_resources.h"
#include "game/items/weapons/item_prefab.h"
#include "game/match/player/held_item.h"
#include "game/match/player/player_controller.h"
#include "game/match/player/player_support.h"
#include "game/match/player/weapon_scope.h"
#include "game/match/projectiles/weapon_projectile.h"
#include "game/match/touch/touch_button.h"
#include "game/match/touch/touch_control_root.h"
#include "game/match/touch/touch_controls.h"
#include "game/startup/training_state.h"

namespace quenzo {

QUENZO_REGISTER(WeaponFiring);

using namespace player_support;

namespace {

constexpr float kHeldFlash = -1;

bool IsFireControlHeld() {
  const Ref<TouchControls>& controls = TouchControlRoot::touchControls;
  if (controls && (controls->fireRequested || controls->pressureFireRequested)) return true;
  return TouchControlRoot::blockSource && TouchControlRoot::blockSource->isPressed;
}

}  // namespace

void WeaponFiring::Describe(Schema<WeaponFiring>& schema) {
  schema.Required("player", &WeaponFiring::player);
  schema.Remote("ReplayShot", &WeaponFiring::ReplayShot)
      .Remote("OnPelletHitsRpc", &WeaponFiring::OnPelletHitsRpc)
      .Remote("ReceiveShotImpact", &WeaponFiring::ReceiveShotImpact)
      .Remote("OnBeamRpc", &WeaponFiring::OnBeamRpc)
      .Remote("OnChargeAnimationRpc", &WeaponFiring::OnChargeAnimationRpc)
      .Remote("OnRepeatFireRpc", &WeaponFiring::OnRepeatFireRpc);
}

void WeaponFiring::SetFireHeld(bool held) {
  if (std::exchange(fireHeld, held) != held && player->IsLocalAuthority()) LocalFiringChanged.Raise(held);
}

void WeaponFiring::FollowFireControl() {
  RunDown(fireCooldown);
  const Ref<ItemPrefab>& item = player->heldItem->item;
  if (!item) return;

  const bool wasHeld = fireHeld;
  SetFireHeld(IsFireControlHeld());
  if (fireHeld) {
    const bool taught = !InTrainingStep(TrainingStep::TrainingLevel) || TrainingState::IsPastShootStage();
    if (taught && player->IsRoundRunning() && !item->excludedFromTally) UpdateWeaponState();
  } else {
    if (wasHeld) OnTriggerReleased(false);
    ResetFireTimers();
  }
  if (item->hasAreaAttack) AuraTick(item);
}

void WeaponFiring::OnTriggerReleased(bool cancel) {
  const Ref<ItemPrefab>& item = player->heldItem->item;
  if (!item) return;
  if (item->chargeReleaseOnTrigger && repeatFireRunning) StopRepeatFire();
  if (item->isChargeWeapon) ReleaseCharge(cancel);
}

void WeaponFiring::ResetFireTimers() {
  burstCount = 0;
  fireCooldown = -1;
}

void WeaponFiring::UpdateMuzzleFlash() {
  const bool released = muzzleFlashTime == kHeldFlash && !IsFireControlHeld();
  if (!RunDown(muzzleFlashTime) && !released) return;
  muzzleFlashTime = 0;
  ShowMuzzleFlash(false);
}

void WeaponFiring::ShowMuzzleFlash(bool on) {
  const Ref<ItemPrefab> weapon = player->heldItem->ActiveWeapon();
  if (!weapon || weapon->isProjectileWeapon) return;
  if (weapon->alternatesMuzzle) {
    // All go dark, since the barrel may have changed since the shot.
    for (int barrel = 1; const Ref<Transform>& muzzle : weapon->muzzlePoints) {
      ItemResources::SetFirstChildActive(muzzle->gameObject(), on && barrel++ == barrelIndex);
    }
    if (on) return;
  }
  const Ref<Transform>& flashPoint = player->heldItem->muzzleFlashPoint;
  if (flashPoint && !(player->scope->IsZoomed() && on))
    ItemResources::SetFirstChildActive(flashPoint->gameObject(), on);
}

// Setting a projectile up to fly fits its collider to its model, which would lose an earlier push.
void WeaponFiring::PushLaunchedProjectile() {
  const Ref<GameObject> launched = launchedProjectile;
  if (!launched) return;
  const Ref<WeaponProjectile> projectile = launched->GetComponent<WeaponProjectile>();
  if (!projectile) {
    launchedProjectile = nullptr;
  } else if (projectile->isActive) {
    launchedProjectile = nullptr;
    launched->GetComponent<Rigidbody>()->AddForce(launched->transform()->forward() * projectile->GetLaunchForce());
  }
}

}  // namespace quenzo
