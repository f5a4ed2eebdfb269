#include "engine/animation/animation.h"
#include "engine/audio/audio_source.h"
#include "engine/net/network_view.h"
#include "engine/net/rooms/realtime_network.h"
#include "engine/render/camera.h"
#include "game/core/definitions/global_definitions.h"
#include "game/core/definitions/global_state.h"
#include "game/core/util/common_utils.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/inventory/weapon_ammo.h"
#include "game/items/registry/item_record.h"
#include "game/items/registry/item_registry.h"
#include "game/items/weapons/item_prefab.h"
#include "game/items/weapons/weapon_names.h"
#include "game/localization/localizer.h"
#include "game/match/hud/match_hud.h"
#include "game/match/player/cloak.h"
#include "game/match/player/deployable_carrier.h"
#include "game/match/player/grenade_thrower.h"
#include "game/match/player/player_controller.h"
#include "game/match/player/player_mounts.h"
#include "game/match/player/player_skin.h"
#include "game/match/player/player_support.h"
#include "game/match/player/weapon_change.h"
#include "game/match/player/weapon_scope.h"
#include "game/match/touch/touch_control_root.h"
#include "game/match/touch/touch_controls.h"
#include "game/match/weapons/spawned_object_holder.h"
#include "game/menus/armoury/armoury_visibility.h"
#include "game/progression/appearance/usage_counters.h"
#include "game/progression/skins/item_skin.h"
#include "game/progression/skins/item_skin_catalogue.h"
#include "game/startup/asset_loader.h"
#include "game/startup/training_state.h"

namespace quenzo {

using namespace player_support;

namespace {

constexpr float kZoomHintDelay = 3;
// Shots and reloads play over the walk.
constexpr int kActionLayer = 1;

bool IsLoadoutIndex(int index) {
  return index < PlayerController::kThrowSlot;
}

}  // namespace

std::shared_ptr<WeaponAmmo> PlayerController::GetWeaponAmmo(int index) const {
  if (onTryOutRange) return SpawnedObjectHolder::instance ? SpawnedObjectHolder::instance->triedAmmo : nullptr;
  const auto& slots = itemManager->weaponSlots;
  return index >= 0 && index < std::ssize(slots) ? slots[index] : nullptr;
}

Ref<ItemPrefab> PlayerController::ActiveWeapon() const {
  return mounts->mounted ? mounts->Weapon() : currentItemPrefab;
}

void PlayerController::EquipItemByIndex(int index) {
  Ref<GameObject> prefab = carrier->get_Placer();
  if (index == kThrowSlot) {
    prefab = Resources::Load<GameObject>(GlobalDefinitions::ItemPrefabFolder + thrower->get_ItemTag());
  } else if (index != kCarryingSlot) {
    const auto ammo = GetWeaponAmmo(index);
    prefab = ammo ? ammo->weapon : nullptr;
  }
  if (!prefab) return;

  const std::string folder =
      IsLoadoutIndex(index) ? GlobalDefinitions::get_ItemResourceFolder() : GlobalDefinitions::ItemPrefabFolder;
  const std::string dataPath = folder + CommonUtils::GetCleanName(prefab) + GlobalDefinitions::get_ItemResourceSuffix();
  const Ref<GameObject> instance = Instantiate(prefab, Vector3::zero, Quaternion::identity);
  instance->GetComponent<ItemPrefab>()->AttachData(AssetLoader::Get(dataPath).get_Asset());
  EquipItemModel(prefab, instance, index);
}

void PlayerController::EquipItemModel(Ref<GameObject> prefab, Ref<GameObject> instance, int index) {
  if (hud) hud->ClearTimedPanels();
  ItemEquipping.Raise();
  scope->Lower();
  OnTriggerReleased(true);
  const Quaternion rotation = DiscardHeldModel();
  ResetFireTimers();

  currentItemObject = instance;
  currentItemPrefab = instance->GetComponent<ItemPrefab>();
  itemManager->currentItemPrefab = currentItemPrefab;
  instance->transform()->SetParent(transform());
  instance->transform()->set_rotation(rotation);
  instance->transform()->set_localPosition(currentItemPrefab->holdOffset);
  SetUpHeldModel();
  AnnounceHeldModel(prefab);

  if (index == kThrowSlot) thrower->PrepareGrenade();
  if (index == kCarryingSlot) carrier->SpawnCarried();
  if (IsLoadoutIndex(index)) SelectLoadoutIndex(index);
  if (!sceneIsPeaceful && index != kThrowSlot && !mounts->mounted) PlaySound(equipClip);
  if (cloak->active) cloak->TintForOwner(true);
  ShowWeaponOnHud();
  RefreshItemFactors();
  if (currentItemPrefab->showsTrainingHint && scope->IsHintPending() &&
      InTrainingStep(TrainingState::kFirstMatchesStep)) {
    scope->Invoke(&WeaponScope::ShowHint, kZoomHintDelay);
  }
}

// Answers its rotation, from which the next model rises.
Quaternion PlayerController::DiscardHeldModel() {
  if (!currentItemObject) return transform()->rotation();
  const Quaternion rotation = currentItemObject->transform()->rotation();
  ShowMuzzleFlash(false);
  currentItemObject->transform()->SetParent(nullptr);
  currentItemObject->SetActive(false);
  Destroy(currentItemObject);
  return rotation;
}

void PlayerController::SetUpHeldModel() {
  if (!ArmouryVisibility::IsLobbyShown()) SetHumming(currentItemPrefab, true);
  if (mounts->mounted) {
    currentItemObject->SetActive(false);
  } else {
    PlaceWeaponCamera();
  }
  if (sceneIsPeaceful) SetOverrideVisible(!mounts->riding);

  muzzleFlashHolder = nullptr;
  muzzleFlashPoint = nullptr;
  for (const Ref<Transform>& child : currentItemObject->transform()->children()) {
    if (child->name().find(WeaponNames::kMuzzle) == std::string::npos || child->childCount() == 0) continue;
    ItemManager::SetFirstChildActive(child->GetChild(0)->gameObject(), false);
    if (muzzleFlashHolder) continue;
    muzzleFlashHolder = child->gameObject();
    muzzleFlashPoint = child->GetChild(0);
  }
  if (const Ref<Animation> animation = AnimationOf(currentItemPrefab)) {
    for (const char* clip :
         {WeaponClips::kReload, WeaponClips::kShoot, WeaponClips::kShootFirstBarrel, WeaponClips::kShootSecondBarrel}) {
      if (const auto state = animation->GetState(clip)) state->layer = kActionLayer;
    }
  }
  skin->Wear(skin->texture);
  SetLayerRecursively(currentItemObject, kHeldItemLayer);
}

void PlayerController::PlaceWeaponCamera() {
  const bool centred = currentItemPrefab && currentItemPrefab->alternatesMuzzle;
  weaponCamera->transform()->set_localPosition({centred ? 0 : -0.1f, 0, 0});
}

// Also dresses it in its chosen skin, and counts its use.
void PlayerController::AnnounceHeldModel(const Ref<GameObject>& prefab) {
  if (RoomNetwork::inRoom()) {
    UsageCounters::get_Instance().CountWeaponUse(Localizer::GetWithFallback(currentItemPrefab->nameTerm), false);
    itemHistoryDirty = true;
  }
  const std::string prefabName = CommonUtils::GetCleanName(prefab);
  const auto itemSkin = ItemSkinCatalogue::GetSelectedSkin(prefabName);
  if (itemSkin) ItemSkin::ApplyTo(*itemSkin, currentItemObject);
  if (!isMultiplayer) return;

  equippedModelName = prefabName;
  equippedModelKey = currentItemPrefab->equipTag;
  equippedSkinId = itemSkin ? itemSkin->skinId : "";
  networkView->RPC(&PlayerController::SetWeaponModelRpc, RpcTarget::Others, equippedModelName, equippedModelKey,
                   equippedSkinId);
}

void PlayerController::SelectLoadoutIndex(int index) {
  itemManager->currentWeaponIndex = index;
  if (!onTryOutRange) itemManager->RememberSelectedCategory(index);

  const auto ammo = GetWeaponAmmo(index);
  if (ammo->clipAmmo > 0 || IsMelee(currentItemPrefab)) return ClearReloadWarning();
  if (ammo->reserveAmmo > 0 || !TouchControlRoot::touchControls) return;
  TouchControls::SetPressedFlag();
  if (hud) hud->SetReloadIndicator(1);
}

void PlayerController::ShowWeaponOnHud() {
  const Ref<ItemPrefab> weapon = ActiveWeapon();
  if (!hud || !weapon) return;
  hud->SetMeleeFireButton(!mounts->mounted && IsMelee(weapon));
  hud->ApplyWeaponIcons(weapon->gameObject());
}

void PlayerController::PickUpWeapon(Ref<GameObject> weaponObject) {
  if (!weaponObject) return;
  if (!InTrainingStep(TrainingState::kTrainingLevelStep)) {
    int bonus = 0;
    if (itemManager->AcquireWeapon(weaponObject, bonus)) return weaponChange->ChangeTo(itemManager->currentWeaponIndex);

    // A weapon that is only ever found counts as ammunition the second time.
    const ItemRecord* record = ItemRegistry::GetByPrefabName(CommonUtils::GetCleanName(weaponObject));
    if (record && ItemRegistry::IsFoundOnly(record->Tag)) {
      GlobalState::set_MatchScore(GlobalState::get_MatchScore() + bonus);
      return PlaySound(ammoPickupClip ? ammoPickupClip : equipClip);
    }
  }
  for (int index = 0; index < std::ssize(itemManager->weaponSlots); ++index) {
    if (itemManager->weaponSlots[index]->weapon == weaponObject) return weaponChange->ChangeTo(index);
  }
  // The training's weapon is lent for the training alone: it is in hand, and nothing is kept.
  if (InTrainingStep(TrainingState::kTrainingLevelStep) && weaponObject->GetComponent<ItemPrefab>()) {
    itemManager->LendWeapon(weaponObject);
    weaponChange->ChangeTo(itemManager->currentWeaponIndex);
  }
}

}  // namespace quenzo
