// The trigger: whether the weapon may fire now, its ammunition, and the shot's clip and sound.
#include "engine/animation/animation.h"
#include "engine/animation/rig.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/inventory/weapon_ammo.h"
#include "game/items/weapons/item_prefab.h"
#include "game/items/weapons/weapon_names.h"
#include "game/match/hud/hud_combat_feedback.h"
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
#include "game/match/player/weapon_firing.h"
#include "game/match/player/weapon_reload.h"
#include "game/match/state/local_player_flags.h"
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

// A shot, reload or empty-click clip that still plays counts as busy, so UpdateWeaponState ignores
// the trigger until it ends and the clip's length limits the rate of fire.
bool IsBusy(const Animation& animation) {
  for (const char* clip : {WeaponClips::kShoot, WeaponClips::kShootFirstBarrel, WeaponClips::kShootSecondBarrel,
                           WeaponClips::kReload, WeaponClips::kEmpty}) {
    if (animation.IsPlaying(clip)) return true;
  }
  return false;
}

}  // namespace

// Handles one pull of the trigger. Refusals for a lowered weapon, a throw, open chat, death, a
// playing clip, a reload or a cooldown all come before the burst count and the ammunition, so such
// a pull costs neither.
void WeaponFiring::UpdateWeaponState() {
  if (player->weaponChange->get_LoweredDegrees() > kReadyAngle) return;
  if (InTrainingStep(TrainingStep::TrainingLevel) && TrainingState::taughtStage == TrainingStage::Zoom) {
    TrainingState::completedStage = TrainingStage::Zoom;
  }
  const Ref<ItemPrefab> weapon = player->heldItem->ActiveWeapon();
  const Ref<Animation> animation = AnimationOf(weapon);
  if (!player->IsLocalAuthority() || !animation || LocalPlayerFlags::Current().holdsTemporaryWeapon) return;
  if (player->thrower->IsThrowing() || player->menus->chatOpen || player->get_IsDead()) return;

  // These weapons fire from their own repeating routine, so a pull only starts it, and only if it
  // is not running yet. A mounted player skips this branch and goes on to an ordinary shot.
  if (weapon->chargeReleaseOnTrigger && !player->mounts->mounted) {
    if (!repeatFireRunning) StartRepeatFire();
    return;
  }
  if (IsBusy(*animation) || player->reload->running || fireCooldown > 0) return;
  // Set before the charge branch, so a pull that only feeds a charge updates the time as well.
  lastShotTime = Time::time();
  if (weapon->isChargeWeapon && !player->mounts->mounted) return UpdateCharge();

  // With a burst limit of 3, the third pull resets the count and starts the pause but goes on to
  // fire, because the cooldown was tested above and holds back only the pulls after it.
  if (weapon->hasBurstLimit && ++burstCount >= weapon->burstLimit) {
    fireCooldown = weapon->burstPause;
    burstCount = 0;
  }
  // SpendRound takes the round as it answers, so the mount and melee tests must stand before it,
  // or those attacks would use up ammunition.
  if (!player->mounts->mounted && !IsMelee(weapon) && !SpendRound()) return OutOfAmmoClick();
  ShootOnce();
}

// Takes one round from the clip of the current weapon slot and answers whether there was one to
// fire. The last round answers true as well, once the steps that follow an emptied clip have
// begun.
bool WeaponFiring::SpendRound() {
  const auto ammo = player->heldItem->AmmoOf(player->itemManager->currentWeaponIndex);
  if (!ammo || ammo->clipAmmo <= 0) return false;
  // From 2 rounds the clip drops to 1 and nothing else happens; from 1 it drops to 0 and the steps
  // below run.
  if (--ammo->clipAmmo > 0) return true;

  if (SpawnedObjectHolder::IsActive()) SpawnedObjectHolder::instance->Restock();
  // With a reserve, only an item treated as a gun starts its reload here, but in either case the
  // warnings for the last round are skipped.
  if (ammo->reserveAmmo > 0) {
    if (player->heldItem->item->treatedAsGun) player->reload->Begin();
    return true;
  }
  if (TouchControlRoot::touchControls) TouchControls::StartReloadBlink();
  if (player->hud) {
    player->hud->feedback->SetReloadIndicator(kLastRoundWarnings);
    player->hud->feedback->StartWarningBeeps(kLastRoundWarnings);
  }
  return true;
}

// Plays and fires a single shot. It neither spends ammunition nor sets the cooldown, so the caller
// settles both beforehand.
void WeaponFiring::ShootOnce() {
  if (!TrainingState::get_IsTrainingFinished()) {
    TrainingState::hintTimer = kNoReminder;
    HideHint(kFireHint);
  }
  if (player->thrower->IsThrowing() || player->menus->chatOpen) return;
  if (player->isMultiplayer && !player->sessionScorePenaltyMode) ProfileWindow::AddShot();

  const Ref<ItemPrefab> weapon = player->heldItem->ActiveWeapon();
  // The barrel has to move on before the clip is chosen, because ShotClip takes its number from
  // barrelIndex.
  if (weapon->alternatesMuzzle) AdvanceBarrel();
  const float shotSeconds = PlayAction(AnimationOf(weapon), ShotClip(*weapon, barrelIndex));
  player->PlaySound(weapon->get_ShotSound());
  if (player->hud) player->hud->feedback->FlashShotOverlays(shotSeconds);
  Fire();

  const Ref<ShotFlash> flash = weapon->GetComponent<ShotFlash>();
  if (!flash || weapon->treatedAsGun) return;
  ShowMuzzleFlash(true);
  muzzleFlashTime = player->mounts->mounted ? kMountFlashSeconds : flash->flashDuration;
}

// Alternates between 1 and 2; from 0 the first step leads to 1.
int WeaponFiring::AdvanceBarrel() {
  barrelIndex = barrelIndex == 2 ? 1 : barrelIndex + 1;
  return barrelIndex;
}

void WeaponFiring::OutOfAmmoClick() {
  const auto ammo = player->heldItem->AmmoOf(player->itemManager->currentWeaponIndex);
  // A missing ammunition record counts as dry, like an empty reserve. If rounds remain in reserve,
  // the indicator still shows, but the beeps and the training hint stay away.
  const bool isDry = !ammo || ammo->reserveAmmo == 0;
  if (player->hud) player->hud->feedback->SetReloadIndicator(1);
  if (player->hud && isDry) player->hud->feedback->RequestWarningBeeps(1);
  if (player->heldItem->item->isProjectileWeapon) return;

  if (isDry && TrainingState::reloadHintPending && InTrainingStep(TrainingStep::FirstMatches)) {
    ShowHint(kReloadHint, kReloadHintDelay);
  }
  PlayAction(AnimationOf(player->heldItem->item), WeaponClips::kEmpty);
  player->PlaySound(player->heldItem->item->get_EmptyClipSound());
}

void WeaponFiring::AuraTick(Ref<ItemPrefab> item) {
  // Limits the pulses to one per hitEffectDuration: with 0.5, a pulse at 10.0 seconds turns away
  // calls up to and including 10.5.
  if (areaAttackNextTime >= Time::time()) return;
  areaAttackNextTime = Time::time() + item->hitEffectDuration;
  for (const NearbyTarget& target : TargetsWithin(item->areaRadius)) {
    player->damageDealer->HitObject(item, target.object, false, 0, item->areaDamageFactor);
  }
}

}  // namespace quenzo
