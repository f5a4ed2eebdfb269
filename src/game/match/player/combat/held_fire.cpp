// The weapons that work while the trigger is held: those that charge and fire on release, and those that saw.
#include <algorithm>
#include <cmath>

#include "engine/animation/animation.h"
#include "engine/animation/rig.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/net/network_view.h"
#include "engine/ui/ui_sprite.h"
#include "game/core/definitions/global_definitions.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/inventory/weapon_ammo.h"
#include "game/items/weapons/item_prefab.h"
#include "game/items/weapons/weapon_names.h"
#include "game/match/hud/match_hud.h"
#include "game/match/player/cloak.h"
#include "game/match/player/combat/combat_support.h"
#include "game/match/player/held_item.h"
#include "game/match/player/player_controller.h"
#include "game/match/player/player_mounts.h"
#include "game/match/player/player_support.h"
#include "game/match/weapons/spawned_object_holder.h"

namespace quenzo {

using namespace combat_support;
using namespace player_support;

void PlayerController::UpdateCharge() {
  const Ref<ItemPrefab> weapon = heldItem->item;
  const Ref<Animation> animation = AnimationOf(weapon);
  const Ref<AnimationState> charging = animation->GetState(WeaponClips::kCharge);
  const auto ammo = heldItem->AmmoOf(itemManager->currentWeaponIndex);
  if (!ammo) return;

  const bool canCharge = (ammo->clipAmmo > 0 || weapon->isProjectileWeapon) && chargeTime < 1;
  if (charging) charging->speed = canCharge || weapon->delayedCharge ? 1 : 0;
  if (canCharge) {
    AdvanceCharge(*ammo);
  } else if (chargeTime == 0) {
    if (SpawnedObjectHolder::IsActive()) SpawnedObjectHolder::instance->Restock();
    OutOfAmmoClick();
  }
  if (chargeTime == 0 || animation->IsPlaying(WeaponClips::kCharge)) return;

  PlayChargeAnimation();
  if (!std::exchange(chargeToldToOthers, true)) TellOthers(&PlayerController::OnChargeAnimationRpc, true);
}

void PlayerController::AdvanceCharge(WeaponAmmo& ammo) {
  const Ref<ItemPrefab> weapon = heldItem->item;
  if (chargeTime == 0) {
    savedClipAmmo = ammo.clipAmmo;
    savedWeaponIndex = itemManager->currentWeaponIndex;
    chargeToldToOthers = false;
  }
  if (nextShotTime >= Time::time()) return;

  // Counted in whole steps, so that rounding never costs a round more than the weapon says.
  const float steps = static_cast<float>(weapon->chargeSteps);
  nextShotTime = Time::time() + weapon->fullChargeTime / steps;
  chargeTime = std::min(1.f, (std::round(chargeTime * steps) + 1) / steps);
  if (!weapon->isProjectileWeapon) --ammo.clipAmmo;
  ShowChargeLevel(chargeTime);
  if (chargeTime == 1 && !std::exchange(chargeReachedFull, true) && weapon->cloaksWhileCharged) cloak->Set(true, true);
}

void PlayerController::ShowChargeLevel(float level) {
  if (!hud || !hud->chargeIndicator) return;
  hud->chargeIndicator->gameObject()->SetActive(level > 0);
  hud->chargeIndicator->set_fillAmount(level);
  hud->chargeIndicator->set_color({1, 1 - level, 0, 1});
}

void PlayerController::PlayChargeAnimation() {
  PlayAction(AnimationOf(heldItem->item), WeaponClips::kCharge);
  const Ref<AudioClip> hum = heldItem->item->get_LoopSound();
  if (!GlobalDefinitions::SoundEnabled || mounts->mounted || (audioSource->clip == hum && audioSource->isPlaying()))
    return;
  audioSource->clip = hum;
  audioSource->Play();
}

void PlayerController::ReleaseCharge(bool cancel) {
  chargeReachedFull = false;
  ShowChargeLevel(0);
  if (heldItem->item->cloaksWhileCharged) cloak->Set(false, true);
  if (chargeTime <= 0) return;

  audioSource->Stop();
  audioSource->clip = nullptr;
  AnimationOf(heldItem->item)->Stop(WeaponClips::kCharge);
  damageBoost = std::exchange(chargeTime, 0);
  if (cancel) {
    // A shot that never left costs nothing.
    if (const auto ammo = heldItem->AmmoOf(savedWeaponIndex)) ammo->clipAmmo = std::max(ammo->clipAmmo, savedClipAmmo);
    PlayAction(AnimationOf(heldItem->item), WeaponClips::kChargeEnd);
  } else {
    ShootOnce();
  }
  TellOthers(&PlayerController::OnChargeAnimationRpc, false);
}

void PlayerController::OnChargeAnimationRpc(bool on) {
  if (!IsCalledByOwner() || !heldItem->item || !heldItem->item->isChargeWeapon) return;
  itemAnimationLooping = on && heldItem->item->delayedCharge;
  if (itemAnimationLooping) {
    StopCoroutine(&PlayerController::LoopItemAnimation);
    StartCoroutine(&PlayerController::LoopItemAnimation);
  } else if (on) {
    PlayChargeAnimation();
  } else {
    PlayAction(AnimationOf(heldItem->item), WeaponClips::kShoot);
    // Dropping the clip ends the hum, but not the shot that has just been heard.
    audioSource->clip = nullptr;
  }
}

Routine PlayerController::LoopItemAnimation() {
  while (itemAnimationLooping && heldItem->item && heldItem->item->isChargeWeapon && heldItem->item->delayedCharge) {
    if (!AnimationOf(heldItem->item)->IsPlaying(WeaponClips::kCharge)) PlayChargeAnimation();
    co_await NextFrame();
  }
  itemAnimationLooping = false;
}

void PlayerController::StartRepeatFire() {
  TellOthers(&PlayerController::OnRepeatFireRpc, true);
  chargeActive = true;

  // A saw that is still winding down picks up from there.
  const Ref<Animation> animation = AnimationOf(heldItem->item);
  const Ref<AnimationState> ending = animation->GetState(WeaponClips::kSwingEnd);
  const bool windingDown = ending && animation->IsPlaying(WeaponClips::kSwingEnd);
  const float delay = windingDown ? ending->length() - ending->time : PlayAction(animation, WeaponClips::kSwingStart);

  chargeStopwatch.Cancel();
  chargeStopwatch = {};
  StartCoroutine(RepeatFire(chargeStopwatch.Token(), delay));
}

Routine PlayerController::RepeatFire(CancellationToken token, float firstDelay) {
  co_await WaitForSeconds(firstDelay);
  if (token.IsCancellationRequested()) co_return;
  const float interval = PlayAction(AnimationOf(heldItem->item), WeaponClips::kSwingLoop);
  while (!token.IsCancellationRequested()) {
    PlayWeaponSound(heldItem->item, heldItem->item->get_ShotSound());
    if (IsLocalAuthority()) Fire();
    co_await WaitForSeconds(interval);
  }
}

void PlayerController::StopRepeatFire() {
  TellOthers(&PlayerController::OnRepeatFireRpc, false);
  chargeActive = false;
  chargeStopwatch.Cancel();
  if (!heldItem->item) return;
  PlayAction(AnimationOf(heldItem->item), WeaponClips::kSwingEnd);
  PlayWeaponSound(heldItem->item, heldItem->item->get_ChargeReleaseSound());
}

void PlayerController::OnRepeatFireRpc(bool on) {
  if (!IsCalledByOwner() || on == chargeActive) return;
  if (!on) {
    StopRepeatFire();
  } else if (AnimationOf(heldItem->item)) {
    StartRepeatFire();
  }
}

void PlayerController::TellOthers(void (PlayerController::*receiver)(bool), bool on) {
  if (IsLocalOnline()) networkView->RPC(receiver, RpcTarget::Others, on);
}

}  // namespace quenzo
