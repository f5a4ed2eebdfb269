// The trigger: whether the weapon may fire now, its ammunition, and the shot's clip and sound.
#include "engine/animation/animation.h"
#include "engine/animation/rig.h"
#include "game/core/definitions/global_definitions.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/inventory/weapon_ammo.h"
#include "game/items/weapons/item_prefab.h"
#include "game/items/weapons/weapon_names.h"
#include "game/match/hud/match_hud.h"
#include "game/match/player/combat/combat_support.h"
#include "game/match/player/damage_dealer.h"
#include "game/match/player/grenade_thrower.h"
#include "game/match/player/held_item.h"
#include "game/match/player/player_controller.h"
#include "game/match/player/player_menus.h"
#include "game/match/player/player_mounts.h"
#include "game/match/player/player_support.h"
#include "game/match/player/weapon_change.h"
#include "game/match/player/weapon_reload.h"
#include "game/match/touch/touch_control_root.h"
#include "game/match/touch/touch_controls.h"
#include "game/match/weapons/shot_flash.h"
#include "game/match/weapons/spawned_object_holder.h"
#include "game/online/profile/profile_window.h"
#include "game/startup/training_state.h"

namespace quenzo {

using namespace combat_support;
using namespace player_support;

namespace {

// Degrees by which a weapon may be lowered and still fire.
constexpr float kReadyAngle = 10;
constexpr float kMountFlashSeconds = 0.15f;
constexpr int kLastRoundWarnings = 3;
// Far enough off that the training never reminds a player who already shoots.
constexpr float kNoReminder = 1000;
constexpr char kFireHint[] = "press_fire";
constexpr char kReloadHint[] = "out_of_ammo";
constexpr float kReloadHintDelay = 2;

bool IsBusy(const Animation& animation) {
  for (const char* clip : {WeaponClips::kShoot, WeaponClips::kShootFirstBarrel, WeaponClips::kShootSecondBarrel,
                           WeaponClips::kReload, WeaponClips::kEmpty}) {
    if (animation.IsPlaying(clip)) return true;
  }
  return false;
}

}  // namespace

void PlayerController::SetFireHeld(bool held) {
  if (std::exchange(firing, held) != held && IsLocalAuthority()) LocalFiringChanged.Raise(held);
}

void PlayerController::UpdateWeaponState() {
  if (weaponChange->get_LoweredDegrees() > kReadyAngle) return;
  if (InTrainingStep(TrainingState::kTrainingLevelStep) && TrainingState::stageCounter == TrainingState::kZoomStage) {
    TrainingState::completedStage = TrainingState::kZoomStage;
  }
  const Ref<ItemPrefab> weapon = heldItem->ActiveWeapon();
  const Ref<Animation> animation = AnimationOf(weapon);
  if (!IsLocalAuthority() || !animation || GlobalDefinitions::holdsTemporaryWeapon) return;
  if (thrower->IsThrowing() || menus->chatOpen || isDead) return;

  if (weapon->chargeReleaseOnTrigger && !mounts->mounted) {
    if (!chargeActive) StartRepeatFire();
    return;
  }
  if (IsBusy(*animation) || reload->running || fireCooldown > 0) return;
  lastShotTime = Time::time();
  if (weapon->isChargeWeapon && !mounts->mounted) return UpdateCharge();

  if (weapon->hasBurstLimit && ++burstCount >= weapon->burstLimit) {
    fireCooldown = weapon->burstPause;
    burstCount = 0;
  }
  if (!mounts->mounted && !IsMelee(weapon) && !SpendRound()) return OutOfAmmoClick();
  ShootOnce();
}

bool PlayerController::SpendRound() {
  const auto ammo = heldItem->AmmoOf(itemManager->currentWeaponIndex);
  if (!ammo || ammo->clipAmmo <= 0) return false;
  if (--ammo->clipAmmo > 0) return true;

  if (SpawnedObjectHolder::IsActive()) SpawnedObjectHolder::instance->Restock();
  if (ammo->reserveAmmo > 0) {
    if (heldItem->item->treatedAsGun) reload->Begin();
    return true;
  }
  if (TouchControlRoot::touchControls) TouchControls::SetPressedFlag();
  if (hud) {
    hud->SetReloadIndicator(kLastRoundWarnings);
    hud->StartWarningBeeps(kLastRoundWarnings);
  }
  return true;
}

void PlayerController::ShootOnce() {
  if (!TrainingState::get_IsTrainingFinished()) {
    TrainingState::hintTimer = kNoReminder;
    HideHint(kFireHint);
  }
  if (thrower->IsThrowing() || menus->chatOpen) return;
  if (isMultiplayer && !sessionScorePenaltyMode) ProfileWindow::AddShot();

  const Ref<ItemPrefab> weapon = heldItem->ActiveWeapon();
  if (weapon->alternatesMuzzle) AdvanceBarrel();
  const float shotSeconds = PlayAction(AnimationOf(weapon), ShotClip(*weapon, barrelIndex));
  PlaySound(weapon->get_ShotSound());
  if (hud) hud->FlashShotOverlays(shotSeconds);
  Fire();

  const Ref<ShotFlash> flash = weapon->GetComponent<ShotFlash>();
  if (!flash || weapon->treatedAsGun) return;
  ShowMuzzleFlash(true);
  muzzleFlashTime = mounts->mounted ? kMountFlashSeconds : flash->flashDuration;
}

int PlayerController::AdvanceBarrel() {
  barrelIndex = barrelIndex == 2 ? 1 : barrelIndex + 1;
  return barrelIndex;
}

void PlayerController::OutOfAmmoClick() {
  const auto ammo = heldItem->AmmoOf(itemManager->currentWeaponIndex);
  const bool isDry = !ammo || ammo->reserveAmmo == 0;
  if (hud) hud->SetReloadIndicator(1);
  if (hud && isDry) hud->RequestWarningBeeps(1);
  if (heldItem->item->isProjectileWeapon) return;

  if (isDry && TrainingState::reloadHintPending && InTrainingStep(TrainingState::kFirstMatchesStep)) {
    ShowHint(kReloadHint, kReloadHintDelay);
  }
  PlayAction(AnimationOf(heldItem->item), WeaponClips::kEmpty);
  PlaySound(heldItem->item->get_EmptyClipSound());
}

void PlayerController::AuraTick(Ref<ItemPrefab> item) {
  if (areaAttackNextTime >= Time::time()) return;
  areaAttackNextTime = Time::time() + item->hitEffectDuration;
  for (const NearbyTarget& target : TargetsWithin(item->areaRadius)) {
    damageDealer->HitObject(item, target.object, false, 0, item->areaDamageFactor);
  }
}

}  // namespace quenzo
