/*
 * Swaps the player's body for a mount, or for the ride of the peaceful scene, and back again.
 * Enter and EnterRide hide mountRoot, show the replacement and then split: the owner's device
 * adjusts what he sees, while copies reshape colliders and move the name tag. Exit and LeaveRide
 * both finish in StandUp, which restores the standing setup. `mounted` goes with `current` and
 * `riding` with `ride`, while both kinds share `armour`. The owner's device passes the ride's
 * start and end to the others by remote call.
 */
#include "game/match/player/player_mounts.h"

#include "engine/animation/animation.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/net/network_view.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "game/core/definitions/sound_options.h"
#include "game/items/gadgets/catalogue_record.h"
#include "game/items/weapons/item_prefab.h"
#include "game/items/weapons/weapon_names.h"
#include "game/items/wear/tiered_item_tags.h"
#include "game/match/hud/hud_combat_feedback.h"
#include "game/match/hud/match_hud.h"
#include "game/match/player/cloak.h"
#include "game/match/player/held_item.h"
#include "game/match/player/jetpack.h"
#include "game/match/player/name_tag.h"
#include "game/match/player/player_controller.h"
#include "game/match/player/player_skin.h"
#include "game/match/player/player_support.h"
#include "game/match/player/player_vitals.h"
#include "game/match/player/weapon_change.h"
#include "game/match/player/weapon_firing.h"
#include "game/match/player/weapon_scope.h"
#include "game/match/player_parts/timed_hide_object.h"
#include "game/match/weapons/item_effect_timers.h"
#include "game/match/weapons/mount_object.h"
#include "game/progression/appearance/player_appearance.h"

namespace quenzo {

using namespace player_support;

QUENZO_REGISTER(PlayerMounts);

namespace {

// The body height that StandUp gives back to copies after a mount or ride.
constexpr float kStandingHeight = 1.51f;
constexpr Vector3 kMountSeenByOwner(0, -0.3f, 0);
constexpr char kLeaveClip[] = "Leave";

// The peaceful scene's ride.
constexpr float kRideHeight = 2.07f;
constexpr Vector3 kRideBodyCentre(0, 0.19f, 0);
constexpr Vector3 kRideHeadCentre(0, 0.54f, 0);
// How long copies keep showing the ride after the player leaves it; the owner's is hidden at once.
constexpr float kRideFadeSeconds = 0.46f;

// Keeps a running reload going while the item's model is swapped.
void SwapKeepingReload(const Ref<ItemPrefab>& item, const std::function<void()>& swap) {
  const Ref<Animation> before = AnimationOf(item);
  const bool reloading = before && before->IsPlaying(WeaponClips::kReload);
  const float time = reloading ? before->GetState(WeaponClips::kReload)->time : 0;
  swap();
  // Asked for again, because the swap may have put another model with its own Animation in place.
  // A reload 0.8 seconds in is started on the new one and moved to 0.8.
  const Ref<Animation> after = AnimationOf(item);
  if (reloading && after && after->Play(WeaponClips::kReload)) after->GetState(WeaponClips::kReload)->time = time;
}

}  // namespace

void PlayerMounts::Describe(Schema<PlayerMounts>& schema) {
  schema.Required("player", &PlayerMounts::player)
      .Required("bodyCapsule", &PlayerMounts::bodyCapsule)
      .Required("headCollider", &PlayerMounts::headCollider)
      .Field("groundMount", &PlayerMounts::groundMount)
      .Field("flyingMount", &PlayerMounts::flyingMount)
      .Field("ride", &PlayerMounts::ride)
      .Field("rideViewBlocker", &PlayerMounts::rideViewBlocker)
      .Field("rideOwnerPart", &PlayerMounts::rideOwnerPart)
      .Field("rideAnimation", &PlayerMounts::rideAnimation)
      .Field("rideArmourTable", &PlayerMounts::rideArmourTable)
      .Field("vanishPuff", &PlayerMounts::vanishPuff)
      .Field("vanishSound", &PlayerMounts::vanishSound)
      .Field("rideClip", &PlayerMounts::rideClip)
      .Remote("RpcRideState", &PlayerMounts::EnterRide)
      .Remote("RpcLeaveRide", &PlayerMounts::LeaveRide);
}

Ref<MountObject> PlayerMounts::MountOf(EffectId id) const {
  if (id == EffectId::GroundMount) return groundMount;
  // Any other effect gives null, which Enter takes as a refusal.
  return id == EffectId::FlyingMount ? flyingMount : nullptr;
}

Ref<ItemPrefab> PlayerMounts::Weapon() const {
  return current ? current->mountWeapon : nullptr;
}

Ref<GameObject> PlayerMounts::Body() const {
  // With no mount this is the ride, even when the player is not on it, so check `mounted` or
  // `riding` before showing it.
  return current ? current->mountWeaponObject : ride;
}

void PlayerMounts::Enter(EffectId effectId, const CatalogueRecord* item) {
  const Ref<MountObject> mount = MountOf(effectId);
  // A mounted player has to leave the first mount before he can enter another.
  if (mounted || !mount) return;
  player->vitals->SendVitals(true);
  if (player->IsLocalAuthority()) {
    player->scope->Lower();
    if (player->hud) player->hud->feedback->ClearTimedPanels();
    player->weaponFiring->OnTriggerReleased(true);
  }
  mounted = true;
  // Set before ShowToOwner and ShowToOthers, which read everything from it.
  current = mount;
  player->weaponChange->RaiseAtOnce();
  player->mountRoot->SetActive(false);
  Show(player->heldItem->model, false);
  player->PlaySound(mount->enterSound);
  // The owner sees his mount even while cloaked; on other devices the cloak hides it.
  Show(mount->mountWeaponObject, player->IsLocalAuthority() || !player->cloak->active);

  const Ref<ItemPrefab> weapon = mount->mountWeapon;
  // Without a record, the armour and the weapon's damage keep the values they already had.
  if (item) {
    armour = item->get_HitPoints();
    weapon->projectileDamage = item->get_Amount();
    // Every level gets the same damage, so the weapon's level makes no difference on a mount.
    std::ranges::fill(weapon->levelValues, item->get_Damage());
  }
  if (player->IsLocalAuthority()) {
    ShowToOwner();
  } else {
    ShowToOthers();
  }
  player->weaponFiring->ShowMuzzleFlash(false);
  mount->SetSkinTexture(false, false);
  player->appearance->RefreshCharacterMode();
  player->heldItem->RefreshFactors();
}

void PlayerMounts::ShowToOwner() {
  PlayerController::SetLayerRecursively(current->layeredObject, PlayerController::kHeldItemLayer);
  Show(current->ownerHiddenObject, false);
  current->transform()->set_localPosition(kMountSeenByOwner);
  // StandUp undoes the camera changes made here, so a new camera setting needs its counterpart
  // there.
  player->playerCamera->transform()->set_localPosition(current->cameraOffset);
  player->weaponCamera->fieldOfView = current->fieldOfView;
  player->weaponCamera->transform()->set_localPosition(current->weaponCameraOffset);
  player->cloak->TintMount();
  player->heldItem->ShowOnHud();
}

void PlayerMounts::ShowToOthers() {
  current->ShowRider();
  Show(current->layeredObject, !current->hideLayeredOnCopies);
  Show(current->flaggedObject, player->jetpack->worn);
  // Only copies are reshaped; the owner's colliders keep their size, which is why StandUp resets
  // them on copies alone.
  ShapeColliders(current->colliderHeight, current->colliderCenter, current->secondColliderCenter);
  player->nameTag->Place(current->markerHeight);
}

void PlayerMounts::ShapeColliders(float height, Vector3 bodyCentre, Vector3 headCentre) {
  bodyCapsule->set_height(height);
  bodyCapsule->set_center(bodyCentre);
  headCollider->set_center(headCentre);
}

void PlayerMounts::LeaveEffect(EffectId effectId) {
  // Ends only the mount that this effect started: the ground mount's effect running out does not
  // throw the player off the flying one.
  if (current && MountOf(effectId) == current) Exit();
}

bool PlayerMounts::TakeDamage(float amount) {
  // With 30 armour, a hit of 20 leaves 10 and returns false; another of 10 leaves 0, ends the
  // mount and returns true. Damage beyond the armour is not reported back.
  armour -= amount;
  if (armour > 0) return false;
  Exit();
  return true;
}

void PlayerMounts::Exit() {
  if (!mounted || !current) return;
  // Both fields are cleared before the callback runs, so if it leads back to LeaveEffect or Exit,
  // that call returns at once.
  mounted = false;
  const Ref<MountObject> mount = std::exchange(current, nullptr);
  // Copied, since the gadget clears the callback as it switches off.
  if (const auto ended = onMountEnded; ended && player->IsLocalAuthority()) ended();
  Show(player->heldItem->model, true);
  if (SoundOptions::SoundEnabled && mount->exitSound) mount->exitSound->Play();

  if (player->IsLocalAuthority()) {
    Show(mount->mountWeaponObject, false);
    player->heldItem->ShowOnHud();
  } else {
    // Copies are not hidden here as the owner's mount is, which leaves the parts visible for their
    // leave clip.
    mount->StartLeave();
    for (const Ref<GameObject>& part : mount->leaveClipParts) {
      if (const auto animation = part ? part->GetComponent<Animation>() : nullptr) animation->Play(kLeaveClip);
    }
  }
  StandUp();
  player->heldItem->RefreshFactors();
}

void PlayerMounts::StandUp() {
  if (player->IsLocalAuthority()) {
    player->playerCamera->transform()->set_localPosition(Vector3::up * PlayerController::kEyeHeight);
    player->weaponCamera->fieldOfView = PlayerController::kWeaponFieldOfView;
    player->heldItem->PlaceWeaponCamera();
  } else {
    // A player who is still cloaked stays hidden when he steps off.
    player->mountRoot->SetActive(!player->cloak->active);
    ShapeColliders(kStandingHeight, Vector3::zero, Vector3::zero);
    player->nameTag->PlaceInPeacefulScene();
  }
  player->appearance->RefreshCharacterMode();
}

void PlayerMounts::EnterRide() {
  if (!player->IsCalledByOwner()) return;
  // `riding` is set only in a peaceful scene, because the scene is tested first. A repeated call,
  // such as one sent for a latecomer, stops here.
  if (!player->sceneIsPeaceful || std::exchange(riding, true)) return;
  leavePuff = vanishPuff;
  leaveSound = vanishSound;
  if (player->IsLocalAuthority()) player->scope->Lower();
  player->weaponChange->RaiseAtOnce();
  armour = At(rideArmourTable, 0);
  player->PlaySound(rideClip);
  player->mountRoot->SetActive(false);
  SwapKeepingReload(player->heldItem->item, [this] { player->heldItem->HideOverride(false); });
  // Cancels a hide countdown left by the last LeaveRide; otherwise a ride taken again within 0.46
  // seconds would vanish under the player.
  if (const auto timer = ride ? ride->GetComponent<TimedHideObject>() : nullptr) timer->remaining = -1;
  Show(ride, player->IsLocalAuthority() || !player->cloak->active);

  if (player->IsLocalAuthority()) {
    Show(rideViewBlocker, false);
    if (rideOwnerPart) rideOwnerPart->set_enabled(true);
    PlayerController::SetLayerRecursively(player->heldItem->model, PlayerController::kHeldItemLayer);
    // Sent only from the owner's branch, so the copies that receive it do not send it on.
    if (player->isMultiplayer) player->networkView->RPC(&PlayerMounts::EnterRide, RpcTarget::Others);
  } else {
    ShapeColliders(kRideHeight, kRideBodyCentre, kRideHeadCentre);
    player->nameTag->PlaceInPeacefulScene();
  }
  player->appearance->RefreshCharacterMode();
}

void PlayerMounts::LeaveRide() {
  if (!player->IsCalledByOwner()) return;
  // Cleared first, so a second call finds nothing to leave and plays no sound.
  if (!std::exchange(riding, false)) return;
  SwapKeepingReload(player->heldItem->item, [this] { player->heldItem->HideOverride(true); });
  player->skin->DressArms();
  if (SoundOptions::SoundEnabled && leaveSound) leaveSound->Play();

  if (player->IsLocalAuthority()) {
    Show(ride, false);
    // Should ending the item come back through OnRideItemEnded, `riding` is already false and
    // LeaveRide returns.
    if (ItemEffectTimers::instance) ItemEffectTimers::instance->End(TieredItemTags::kTeddy, player, false);
    if (player->isMultiplayer) player->networkView->RPC(&PlayerMounts::LeaveRide, RpcTarget::Others);
  } else {
    ShowBriefly(leavePuff, 1);
    ShowBriefly(ride, kRideFadeSeconds);
    if (rideAnimation) rideAnimation->Play(WeaponClips::kWalk);
  }
  StandUp();
}

void PlayerMounts::OnRideItemStarted() {
  // A mount takes precedence: the item may run its whole time without the ride appearing.
  if (!mounted) EnterRide();
}

void PlayerMounts::OnRideItemEnded() {
  // Needs no check of its own, as LeaveRide does nothing if the ride was never entered.
  LeaveRide();
}

}  // namespace quenzo
