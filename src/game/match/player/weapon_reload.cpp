/*
 * Takes a reload from the request to the filled clip. Request checks that one may run, lowers the
 * scope and calls Begin, which sets `running` and leaves the ending to the HUD's ring or, without
 * a HUD, to a timed Finish. RequestIfEmpty ends in the same Request, so an automatic reload passes
 * the same checks. In a multiplayer match Request also tells the copies, which play the clip and
 * the sound for show.
 */
#include "game/match/player/weapon_reload.h"

#include "engine/animation/animation.h"
#include "engine/net/network_view.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/inventory/weapon_ammo.h"
#include "game/items/inventory/weapon_ammunition.h"
#include "game/items/weapons/item_prefab.h"
#include "game/items/weapons/weapon_names.h"
#include "game/match/hud/hud_combat_feedback.h"
#include "game/match/hud/match_hud.h"
#include "game/match/player/combat/weapon_actions.h"
#include "game/match/player/grenade_thrower.h"
#include "game/match/player/held_item.h"
#include "game/match/player/player_controller.h"
#include "game/match/player/player_mounts.h"
#include "game/match/player/player_support.h"
#include "game/match/player/weapon_change.h"
#include "game/match/player/weapon_firing.h"
#include "game/match/player/weapon_scope.h"
#include "game/match/weapons/spawned_object_holder.h"

namespace quenzo {

QUENZO_REGISTER(WeaponReload);

using namespace player_support;

namespace {

// An empty clip waits this long after the last shot before it reloads itself.
constexpr float kReloadDelayAfterShot = 0.2f;

}  // namespace

void WeaponReload::Describe(Schema<WeaponReload>& schema) {
  schema.Required("player", &WeaponReload::player).Remote("OnReloadRpc", &WeaponReload::ShowOnCopy);
}

void WeaponReload::Request() {
  const Ref<ItemPrefab> item = player->heldItem->item;
  if (!item || (item->isChargeWeapon && player->weaponFiring->get_ChargeProgress() > 0) ||
      player->thrower->IsThrowing() || running || player->mounts->mounted)
    return;
  if (IsMelee(item)) return;
  // The scope comes down before the ammo is looked at, so a request with a full clip or an empty
  // reserve still lowers it.
  player->scope->Lower();
  if (player->onTryOutRange) SpawnedObjectHolder::instance->Restock();
  const auto ammo = player->heldItem->AmmoOf(player->get_ItemManager()->currentWeaponIndex);
  if (!ammo || ammo->reserveAmmo < 1 || ammo->clipAmmo == item->clipSize) return;
  Begin();
  // For such an item the copies are not told, and neither the sound nor the clearing of the
  // warning below is reached.
  if (item->treatedAsGun) return;

  if (player->isMultiplayer) player->get_NetworkView()->RPC(&WeaponReload::ShowOnCopy, RpcTarget::Others);
  player->PlaySound(item->get_ReloadSound());
  ClearReloadWarning();
}

void WeaponReload::RequestIfEmpty() {
  const Ref<ItemPrefab> item = player->heldItem->item;
  const auto ammo = player->heldItem->AmmoOf(player->get_ItemManager()->currentWeaponIndex);
  if (!ammo || !item || player->weaponChange->IsChanging() || running) return;
  if (ammo->clipAmmo != 0 || ammo->reserveAmmo < 1) return;

  const Ref<Animation> animation = AnimationOf(item);
  const bool shooting = animation && animation->IsPlaying(WeaponClips::kShoot);
  // While the shoot clip plays, an item with a burstShotCount above 1 waits for the clip to end.
  // Another waits only for the delay: after a shot at 10.0 s it may reload from 10.2 s, even if
  // the clip still plays.
  if (shooting &&
      (item->burstShotCount > 1 || Time::time() < player->weaponFiring->get_LastShotTime() + kReloadDelayAfterShot))
    return;
  Request();
}

void WeaponReload::Begin() {
  const Ref<ItemPrefab> weapon = player->heldItem->item;
  if (!weapon) return;
  if (weapon->treatedAsGun && weapon->clipSize <= 1) return Finish();
  // The factor divides the length, so it must stay above zero: a clip of 2 s at 1.25 takes 1.6 s.
  const float seconds = ClipLength(AnimationOf(weapon), WeaponClips::kReload) / speedFactor;
  running = true;
  // The HUD ends the reload when its ring is full.
  if (player->hud) {
    player->hud->feedback->ShowReloadOverlay(seconds);
  } else {
    Invoke(&WeaponReload::Finish, seconds);
  }
  WeaponAmmunition::PlayReloadAnimation();
}

void WeaponReload::Finish() {
  WeaponAmmunition::FinishReload();
}

void WeaponReload::Cancel() {
  // A Finish that Begin has scheduled would otherwise still run after the item has changed.
  CancelInvoke(&WeaponReload::Finish);
  running = false;
}

void WeaponReload::ShowOnCopy() {
  const Ref<ItemPrefab> item = player->heldItem->item;
  const Ref<Animation> animation = AnimationOf(item);
  // A call that is not the owner's, or a clip that PlayAction reports as 0, ends here without a
  // sound.
  if (!player->IsCalledByOwner() || PlayAction(animation, WeaponClips::kReload) == 0) return;
  animation->GetState(WeaponClips::kReload)->speed = speedFactor;
  player->PlaySound(item->get_ReloadSound());
}

}  // namespace quenzo
