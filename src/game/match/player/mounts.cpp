/*
 * Switches a player between standing, a mount started by an effect, and the ride of the peaceful
 * scene. EnterMount and ExitMount work through currentMount, while EnterRide and LeaveRide use the
 * player's own models and are repeated on other devices by network calls. Each path splits into
 * the owner's view, with its cameras and HUD, and the copies' view, with body, colliders and name
 * height. Both ways out end in StandUp, which undoes what the split changed.
 */
#include "engine/animation/animation.h"
#include "engine/audio/audio_source.h"
#include "engine/net/network_view.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "game/core/definitions/global_definitions.h"
#include "game/items/gadgets/catalogue_record.h"
#include "game/items/weapons/item_prefab.h"
#include "game/items/weapons/weapon_names.h"
#include "game/items/wear/tiered_item_tags.h"
#include "game/match/hud/match_hud.h"
#include "game/match/player/jetpack.h"
#include "game/match/player/player_controller.h"
#include "game/match/player/player_support.h"
#include "game/match/player_parts/timed_hide_object.h"
#include "game/match/weapons/item_effect_timers.h"
#include "game/match/weapons/mount_object.h"
#include "game/progression/appearance/player_appearance.h"

namespace quenzo {

using namespace player_support;

namespace {

constexpr float kStandingHeight = 1.51f;
constexpr Vector3 kMountSeenByOwner(0, -0.3f, 0);
constexpr char kLeaveClip[] = "Leave";

// The peaceful scene's ride.
constexpr float kRideHeight = 2.07f;
constexpr Vector3 kRideBodyCentre(0, 0.19f, 0);
constexpr Vector3 kRideHeadCentre(0, 0.54f, 0);
constexpr float kRideFadeSeconds = 0.46f;

// Keeps a running reload going while the item's model is swapped.
void SwapKeepingReload(const Ref<ItemPrefab>& item, const std::function<void()>& swap) {
  const Ref<Animation> before = AnimationOf(item);
  const bool reloading = before && before->IsPlaying(WeaponClips::kReload);
  const float time = reloading ? before->GetState(WeaponClips::kReload)->time : 0;
  swap();
  const Ref<Animation> after = AnimationOf(item);
  if (reloading && after && after->Play(WeaponClips::kReload)) after->GetState(WeaponClips::kReload)->time = time;
}

}  // namespace

// Effects other than the two mounts give null, which EnterMount and LeaveMountEffect both take as
// nothing to do.
Ref<MountObject> PlayerController::MountOf(EffectId id) const {
  if (id == EffectId::MountA) return mountA;
  return id == EffectId::MountB ? mountB : nullptr;
}

Ref<GameObject> PlayerController::GetMountObject() const {
  return currentMount ? currentMount->gameObject() : nullptr;
}

Ref<ItemPrefab> PlayerController::get_MountWeapon() const {
  return currentMount ? currentMount->mountWeapon : nullptr;
}

// Without a mount this is the ride's model, even when the player isn't riding.
Ref<GameObject> PlayerController::MountBody() const {
  return currentMount ? currentMount->mountWeaponObject : mountedModelA;
}

void PlayerController::EnterMount(EffectId effectId, const CatalogueRecord* item) {
  const Ref<MountObject> mount = MountOf(effectId);
  // A second mount can't replace a running one; the first has to be left before.
  if (isMounted || !mount) return;
  SendVitals(true);
  // Zoom and a held trigger belong to the item in hand, so they end before that item is hidden and
  // ShowMountToOwner sets the cameras.
  if (IsLocalAuthority()) {
    if (isZoomed) ToggleZoom();
    if (hud) hud->ClearTimedPanels();
    OnTriggerReleased(true);
  }
  isMounted = true;
  currentMount = mount;
  mountFireTimer = 0;
  mountRoot->SetActive(false);
  Show(currentItemObject, false);
  PlaySound(mount->enterSound);
  // The owner sees his mount even while cloaked; on a copy the cloak hides it.
  Show(mount->mountWeaponObject, IsLocalAuthority() || !isCloaked);

  const Ref<ItemPrefab> weapon = mount->mountWeapon;
  // With no record the mount keeps the armour and damage it already has. Otherwise the record's
  // damage fills every level, so the level makes no difference to it.
  if (item) {
    mountArmour = item->get_HitPoints();
    weapon->projectileDamage = item->get_Amount();
    std::ranges::fill(weapon->levelValues, item->get_Damage());
  }
  if (IsLocalAuthority()) {
    ShowMountToOwner();
  } else {
    ShowMountToOthers();
  }
  ShowMuzzleFlash(false);
  mount->SetSkinTexture(false, false);
  appearance->RefreshCharacterMode();
  RefreshItemFactors();
}

// Needs currentMount to be set, as does ShowMountToOthers. The model is lowered by 0.3 and the
// cameras take the mount's own offsets; StandUp puts the cameras back.
void PlayerController::ShowMountToOwner() {
  SetLayerRecursively(currentMount->layeredObject, kHeldItemLayer);
  Show(currentMount->ownerHiddenObject, false);
  currentMount->transform()->set_localPosition(kMountSeenByOwner);
  playerCamera->transform()->set_localPosition(currentMount->cameraOffset);
  weaponCamera->fieldOfView = currentMount->fieldOfView;
  weaponCamera->transform()->set_localPosition(currentMount->weaponCameraOffset);
  TintMount();
  ShowWeaponOnHud();
}

// Copies get the rider, and colliders of the mount's size, so that hits match what is seen.
void PlayerController::ShowMountToOthers() {
  currentMount->ShowRider();
  Show(currentMount->layeredObject, !currentMount->hideLayeredOnCopies);
  Show(currentMount->flaggedObject, jetpack->worn);
  ShapeColliders(currentMount->colliderHeight, currentMount->colliderCenter, currentMount->secondColliderCenter);
  PlaceNameText(currentMount->markerHeight);
}

void PlayerController::ShapeColliders(float height, Vector3 bodyCentre, Vector3 headCentre) {
  bodyCapsule->set_height(height);
  bodyCapsule->set_center(bodyCentre);
  headCollider->set_center(headCentre);
}

// The end of an effect whose mount is not the current one changes nothing.
void PlayerController::LeaveMountEffect(EffectId effectId) {
  if (currentMount && MountOf(effectId) == currentMount) ExitMount();
}

void PlayerController::ExitMount() {
  if (!isMounted || !currentMount) return;
  // Both fields are cleared before the callback runs, so a call back into ExitMount from there
  // returns at the check above. The mount is kept in a local for the rest of the method.
  isMounted = false;
  const Ref<MountObject> mount = std::exchange(currentMount, nullptr);
  // Copied, since the gadget clears the callback as it switches off.
  if (const auto onMountEnded = slotActionCallbackA; onMountEnded && IsLocalAuthority()) onMountEnded();
  Show(currentItemObject, true);
  if (GlobalDefinitions::SoundEnabled && mount->exitSound) mount->exitSound->Play();

  if (IsLocalAuthority()) {
    Show(mount->mountWeaponObject, false);
    ShowWeaponOnHud();
  } else {
    // The owner's model vanishes at once, but on copies it stays to play its leaving clips.
    mount->StartLeave();
    for (const Ref<GameObject>& part : mount->leaveClipParts) {
      if (const auto animation = part ? part->GetComponent<Animation>() : nullptr) animation->Play(kLeaveClip);
    }
  }
  StandUp();
  RefreshItemFactors();
}

void PlayerController::StandUp() {
  if (IsLocalAuthority()) {
    playerCamera->transform()->set_localPosition(Vector3::up * kEyeHeight);
    weaponCamera->fieldOfView = kWeaponFieldOfView;
    PlaceWeaponCamera();
  } else {
    mountRoot->SetActive(!isCloaked);
    ShapeColliders(kStandingHeight, Vector3::zero, Vector3::zero);
    PlaceNameText(PeacefulNameHeight());
  }
  appearance->RefreshCharacterMode();
}

void PlayerController::EnterRide() {
  // The scene is tested first, so isRiding is not set outside the peaceful scene. A repeated call
  // finds it set already and stops.
  if (!sceneIsPeaceful || std::exchange(isRiding, true)) return;
  // Kept for LeaveRide, which plays and shows these two even if the standing models have changed
  // meanwhile.
  savedModelA = standModelA;
  savedModelB = standModelB;
  if (IsLocalAuthority() && isZoomed) ToggleZoom();
  mountFireTimer = 0;
  mountArmour = At(rideArmourTable, 0);
  PlaySound(mountEnterClip);
  mountRoot->SetActive(false);
  // False here shows the override, as the parameter says whether to hide it.
  SwapKeepingReload(currentItemPrefab, [this] { SetOverrideVisible(false); });
  // LeaveRide shows this model on copies for only a moment, so the timer is reset before a new
  // ride shows it for longer.
  if (const auto timer = mountedModelA ? mountedModelA->GetComponent<TimedHideObject>() : nullptr)
    timer->remaining = -1;
  Show(mountedModelA, IsLocalAuthority() || !isCloaked);

  if (IsLocalAuthority()) {
    Show(mountedModelB, false);
    if (mountExtraObject) mountExtraObject->set_enabled(true);
    SetLayerRecursively(currentItemObject, kHeldItemLayer);
    // Only the owner sends; the copies that run this call take the other branch and don't pass it
    // on.
    if (isMultiplayer) photonView->RPC(&PlayerController::EnterRide, RpcTarget::Others);
  } else {
    ShapeColliders(kRideHeight, kRideBodyCentre, kRideHeadCentre);
    PlaceNameText(PeacefulNameHeight());
  }
  appearance->RefreshCharacterMode();
}

void PlayerController::LeaveRide() {
  // Clearing the flag first makes a repeated call harmless, for instance when both the animation
  // event and the owner's call arrive.
  if (!std::exchange(isRiding, false)) return;
  SwapKeepingReload(currentItemPrefab, [this] { SetOverrideVisible(true); });
  RefreshItemData();
  if (GlobalDefinitions::SoundEnabled && savedModelB) savedModelB->Play();

  if (IsLocalAuthority()) {
    Show(mountedModelA, false);
    if (ItemEffectTimers::instance) ItemEffectTimers::instance->End(TieredItemTags::kTeddy, this, false);
    if (isMultiplayer) photonView->RPC(&PlayerController::LeaveRide, RpcTarget::Others);
  } else {
    // The old model and the fading ride overlap for a while: one is shown for 1 second, the other
    // for 0.46.
    ShowBriefly(savedModelA, 1);
    ShowBriefly(mountedModelA, kRideFadeSeconds);
    if (rideAnimation) rideAnimation->Play(WeaponClips::kWalk);
  }
  StandUp();
}

void PlayerController::OnRideAnimEventA() {
  // A mount and the ride share the timer and armour fields, so the ride doesn't start on top of a
  // mount.
  if (!isMounted) EnterRide();
}

void PlayerController::OnLeaveRideAnimEvent() {
  LeaveRide();
}

}  // namespace quenzo
