// The weapons that work while the trigger is held: those that charge and fire on release, and those that saw.
#include <algorithm>
#include <cmath>

#include "engine/animation/animation.h"
#include "engine/animation/rig.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/net/network_view.h"
#include "engine/ui/ui_sprite.h"
#include "game/core/definitions/sound_options.h"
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
#include "game/match/player/weapon_firing.h"
#include "game/match/weapons/spawned_object_holder.h"

namespace quenzo {

using namespace combat_support;
using namespace player_support;

// Called while the trigger is held. It adds charge when a step is due and keeps the charging clip
// and hum going; the shot itself waits for ReleaseCharge.
void WeaponFiring::UpdateCharge() {
  const Ref<ItemPrefab> weapon = player->heldItem->item;
  const Ref<Animation> animation = AnimationOf(weapon);
  const Ref<AnimationState> charging = animation->GetState(WeaponClips::kCharge);
  const auto ammo = player->heldItem->AmmoOf(player->itemManager->currentWeaponIndex);
  if (!ammo) return;

  // Projectile weapons spend no rounds on charging, so an empty clip does not hold them back.
  const bool canCharge = (ammo->clipAmmo > 0 || weapon->isProjectileWeapon) && chargeProgress < 1;
  // A charge that can go no further freezes its clip in place, unless the weapon has
  // `delayedCharge`.
  if (charging) charging->speed = canCharge || weapon->delayedCharge ? 1 : 0;
  if (canCharge) {
    // When the clip runs dry partway, neither branch runs and the charge gained so far is kept.
    // The click is only for a charge that could not begin.
    AdvanceCharge(*ammo);
  } else if (chargeProgress == 0) {
    if (SpawnedObjectHolder::IsActive()) SpawnedObjectHolder::instance->Restock();
    OutOfAmmoClick();
  }
  if (chargeProgress == 0 || animation->IsPlaying(WeaponClips::kCharge)) return;

  PlayChargeAnimation();
  // Told once for each charge; AdvanceCharge clears the flag at the first step.
  if (!std::exchange(chargeToldToOthers, true)) TellOthers(&WeaponFiring::OnChargeAnimationRpc, true);
}

void WeaponFiring::AdvanceCharge(WeaponAmmo& ammo) {
  const Ref<ItemPrefab> weapon = player->heldItem->item;
  if (chargeProgress == 0) {
    // The clip and its slot are noted before the first round is spent, so that a cancelled charge
    // can repay the right weapon even after a switch.
    clipAmmoAtChargeStart = ammo.clipAmmo;
    slotAtChargeStart = player->itemManager->currentWeaponIndex;
    chargeToldToOthers = false;
  }
  if (nextChargeStepTime >= Time::time()) return;

  // Counted in whole steps, so that rounding never costs a round more than the weapon says.
  const float steps = static_cast<float>(weapon->chargeSteps);
  // With `fullChargeTime` 2 and 4 steps, a step comes every 0.5 s and the progress goes 0.25, 0.5,
  // 0.75, 1.
  nextChargeStepTime = Time::time() + weapon->fullChargeTime / steps;
  chargeProgress = std::min(1.f, (std::round(chargeProgress * steps) + 1) / steps);
  // Cannot go below zero, because UpdateCharge comes here only with a round in the clip.
  if (!weapon->isProjectileWeapon) --ammo.clipAmmo;
  ShowChargeLevel(chargeProgress);
  // The cloak is put on once, at the step that fills the charge, and ReleaseCharge takes it off.
  if (chargeProgress == 1 && !std::exchange(chargeReachedFull, true) && weapon->cloaksWhileCharged)
    player->cloak->Set(true, true);
}

void WeaponFiring::ShowChargeLevel(float level) {
  if (!player->hud || !player->hud->chargeIndicator) return;
  player->hud->chargeIndicator->gameObject()->SetActive(level > 0);
  player->hud->chargeIndicator->set_fillAmount(level);
  // Goes from yellow towards red: level 0.25 leaves green at 0.75, and level 1 leaves none.
  player->hud->chargeIndicator->set_color({1, 1 - level, 0, 1});
}

void WeaponFiring::PlayChargeAnimation() {
  PlayAction(AnimationOf(player->heldItem->item), WeaponClips::kCharge);
  // A hum that is already playing is left alone, as starting it again would make it stutter. A
  // mounted player has none.
  const Ref<AudioClip> hum = player->heldItem->item->get_LoopSound();
  if (!SoundOptions::SoundEnabled || player->mounts->mounted ||
      (player->audioSource->clip == hum && player->audioSource->isPlaying()))
    return;
  player->audioSource->clip = hum;
  player->audioSource->Play();
}

void WeaponFiring::ReleaseCharge(bool cancel) {
  chargeReachedFull = false;
  ShowChargeLevel(0);
  if (player->heldItem->item->cloaksWhileCharged) player->cloak->Set(false, true);
  // What stands above also runs when no charge was built up, so the indicator and the cloak are
  // cleared in any case.
  if (chargeProgress <= 0) return;

  player->audioSource->Stop();
  player->audioSource->clip = nullptr;
  AnimationOf(player->heldItem->item)->Stop(WeaponClips::kCharge);
  // Progress returns to 0 before the shot, while `releasedCharge` keeps the strength that was
  // reached.
  releasedCharge = std::exchange(chargeProgress, 0);
  // The refund takes the larger count: 10 rounds at the start and 6 now gives 10, but a clip
  // refilled to 30 in the meantime stays at 30.
  if (cancel) {
    // A shot that never left costs nothing.
    if (const auto ammo = player->heldItem->AmmoOf(slotAtChargeStart))
      ammo->clipAmmo = std::max(ammo->clipAmmo, clipAmmoAtChargeStart);
    PlayAction(AnimationOf(player->heldItem->item), WeaponClips::kChargeEnd);
  } else {
    ShootOnce();
  }
  TellOthers(&WeaponFiring::OnChargeAnimationRpc, false);
}

void WeaponFiring::OnChargeAnimationRpc(bool on) {
  if (!player->IsCalledByOwner() || !player->heldItem->item || !player->heldItem->item->isChargeWeapon) return;
  // Only weapons with `delayedCharge` have their charging clip repeated; for the rest one play is
  // enough.
  itemAnimationLooping = on && player->heldItem->item->delayedCharge;
  if (itemAnimationLooping) {
    // Stops a loop left from an earlier charge, so that two do not run side by side.
    StopCoroutine(&WeaponFiring::LoopItemAnimation);
    StartCoroutine(&WeaponFiring::LoopItemAnimation);
  } else if (on) {
    PlayChargeAnimation();
  } else {
    PlayAction(AnimationOf(player->heldItem->item), WeaponClips::kShoot);
    // Dropping the clip ends the hum, but not the shot that has just been heard.
    player->audioSource->clip = nullptr;
  }
}

// Checks the item anew each frame, because the player may change weapons before the end of the
// charge is reported.
Routine WeaponFiring::LoopItemAnimation() {
  while (itemAnimationLooping && player->heldItem->item && player->heldItem->item->isChargeWeapon &&
         player->heldItem->item->delayedCharge) {
    if (!AnimationOf(player->heldItem->item)->IsPlaying(WeaponClips::kCharge)) PlayChargeAnimation();
    co_await NextFrame();
  }
  itemAnimationLooping = false;
}

// Runs on the owner's device and, through OnRepeatFireRpc, on the others, so that all see and hear
// the saw.
void WeaponFiring::StartRepeatFire() {
  TellOthers(&WeaponFiring::OnRepeatFireRpc, true);
  repeatFireRunning = true;

  // A saw that is still winding down picks up from there.
  const Ref<Animation> animation = AnimationOf(player->heldItem->item);
  const Ref<AnimationState> ending = animation->GetState(WeaponClips::kSwingEnd);
  const bool windingDown = ending && animation->IsPlaying(WeaponClips::kSwingEnd);
  // A winding-down clip 0.8 s long and 0.3 s in gives a wait of 0.5 s, with no start clip played.
  const float delay = windingDown ? ending->length() - ending->time : PlayAction(animation, WeaponClips::kSwingStart);

  // Cancelling ends an earlier RepeatFire that may still be waiting. The new stopper is needed
  // because the old one's token stays cancelled.
  repeatFireStopper.Cancel();
  repeatFireStopper = {};
  StartCoroutine(RepeatFire(repeatFireStopper.Token(), delay));
}

Routine WeaponFiring::RepeatFire(CancellationToken token, float firstDelay) {
  co_await WaitForSeconds(firstDelay);
  // A trigger let go during the start-up ends here, before the first hit.
  if (token.IsCancellationRequested()) co_return;
  // The length of the loop clip sets the pace, one hit for each turn of the animation.
  const float interval = PlayAction(AnimationOf(player->heldItem->item), WeaponClips::kSwingLoop);
  while (!token.IsCancellationRequested()) {
    PlayWeaponSound(player->heldItem->item, player->heldItem->item->get_ShotSound());
    // Every device plays the sound, but only the owner's resolves hits; otherwise each copy would
    // deal the damage again.
    if (player->IsLocalAuthority()) Fire();
    co_await WaitForSeconds(interval);
  }
}

void WeaponFiring::StopRepeatFire() {
  TellOthers(&WeaponFiring::OnRepeatFireRpc, false);
  repeatFireRunning = false;
  repeatFireStopper.Cancel();
  // The loop has been cancelled by now, so a missing item costs only the closing clip and sound.
  if (!player->heldItem->item) return;
  PlayAction(AnimationOf(player->heldItem->item), WeaponClips::kSwingEnd);
  PlayWeaponSound(player->heldItem->item, player->heldItem->item->get_ChargeReleaseSound());
}

void WeaponFiring::OnRepeatFireRpc(bool on) {
  // A repeated message changes nothing, so a second start cannot launch another loop.
  if (!player->IsCalledByOwner() || on == repeatFireRunning) return;
  if (!on) {
    StopRepeatFire();
  } else if (AnimationOf(player->heldItem->item)) {
    StartRepeatFire();
  }
}

// Sends only from the local player's own device, so that StartRepeatFire and StopRepeatFire can
// also serve the receivers without sending the message back.
void WeaponFiring::TellOthers(void (WeaponFiring::*receiver)(bool), bool on) {
  if (player->IsLocalOnline()) player->networkView->RPC(receiver, RpcTarget::Others, on);
}

}  // namespace quenzo
