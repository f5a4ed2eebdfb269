/*
 * Keeps one item model under the player's hands, by one path for the player who holds it and
 * another for the copies on other devices. Equip picks the prefab of a slot, clones it and passes
 * it to EquipModel, which discards the old model, sets up the new one and announces it by name.
 * ShowOnCopy receives that announcement and builds its own model from the names. Both paths end
 * with model and item pointing at the new clone, and the animation, HUD and skin methods work on
 * those two. The told names are kept so that ShowTo can repeat them to a newcomer.
 */
#include "game/match/player/held_item.h"

#include <algorithm>
#include <cctype>

#include "engine/animation/animation.h"
#include "engine/audio/audio_source.h"
#include "engine/net/network_view.h"
#include "engine/net/rooms/realtime_network.h"
#include "engine/render/camera.h"
#include "engine/scene/clones_ahead.h"
#include "game/core/definitions/resource_paths.h"
#include "game/core/util/common_utils.h"
#include "game/items/inventory/fixed_weapons.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/inventory/item_resources.h"
#include "game/items/inventory/weapon_ammo.h"
#include "game/items/registry/item_record.h"
#include "game/items/registry/item_registry.h"
#include "game/items/weapons/item_prefab.h"
#include "game/items/weapons/weapon_names.h"
#include "game/localization/localizer.h"
#include "game/match/hud/hud_combat_feedback.h"
#include "game/match/hud/hud_crosshair.h"
#include "game/match/hud/match_hud.h"
#include "game/match/player/cloak.h"
#include "game/match/player/damage_intake.h"
#include "game/match/player/deployable_carrier.h"
#include "game/match/player/grenade_thrower.h"
#include "game/match/player/player_controller.h"
#include "game/match/player/player_mounts.h"
#include "game/match/player/player_skin.h"
#include "game/match/player/player_support.h"
#include "game/match/player/weapon_change.h"
#include "game/match/player/weapon_firing.h"
#include "game/match/player/weapon_reload.h"
#include "game/match/player/weapon_scope.h"
#include "game/match/state/match_scores.h"
#include "game/match/touch/touch_control_root.h"
#include "game/match/touch/touch_controls.h"
#include "game/match/weapons/spawned_object_holder.h"
#include "game/menus/armoury/armoury_visibility.h"
#include "game/progression/appearance/equipped_items.h"
#include "game/progression/appearance/player_appearance.h"
#include "game/progression/appearance/usage_counters.h"
#include "game/progression/skins/item_skin.h"
#include "game/progression/skins/item_skin_catalogue.h"
#include "game/startup/asset_loader.h"
#include "game/startup/training_state.h"

namespace quenzo {

using namespace player_support;

QUENZO_REGISTER(HeldItem);

namespace {

constexpr float kZoomHintDelay = 3;
// Shots and reloads play over the walk.
constexpr int kActionLayer = 1;
constexpr int kHighestLoadedTier = 100;

// The throwing slot and those above it are not part of the loadout. This also decides which
// resource folder an item comes from.
bool IsLoadoutSlot(int slot) {
  return slot < PlayerController::kThrowSlot;
}

// With letters, digits and underscores alone, a name cannot contain a slash or a dot and so stays
// within the folder it is appended to. The character is taken as unsigned because isalnum is
// undefined for negative values.
bool IsPlainName(std::string_view name) {
  return !name.empty() && std::ranges::all_of(name, [](unsigned char c) { return std::isalnum(c) || c == '_'; });
}

// The name is a peer's, so it must be that of a registered weapon or of a file among the special items.
Ref<ItemPrefab> FindShownItem(const std::string& name) {
  if (!IsPlainName(name)) return nullptr;
  const bool isWeapon = ItemRegistry::GetByPrefabName(name);
  const std::string folder = isWeapon ? ResourcePaths::get_ItemResourceFolder() : ResourcePaths::ItemPrefabFolder;
  const Ref<GameObject> prefab = Resources::Load<GameObject>(folder + name);
  const Ref<ItemPrefab> item = prefab ? prefab->GetComponent<ItemPrefab>() : nullptr;
  // Answers null as well for a prefab without an ItemPrefab or one above the highest tier: 100 is
  // still shown, 101 is not.
  return item && item->requiredTier <= kHighestLoadedTier ? item : nullptr;
}

// The companion's path is the item's own path plus a suffix, so the choice of folder here must
// match the one in FindShownItem.
Ref<GameObject> CompanionOf(const std::string& name) {
  const bool isWeapon = ItemRegistry::GetByPrefabName(name);
  const std::string folder = isWeapon ? ResourcePaths::get_ItemResourceFolder() : ResourcePaths::ItemPrefabFolder;
  return AssetLoader::Get(folder + name + ResourcePaths::get_ItemResourceSuffix()).get_Asset();
}

}  // namespace

void HeldItem::Describe(Schema<HeldItem>& schema) {
  schema.Required("player", &HeldItem::player)
      .Field("equipClip", &HeldItem::equipClip)
      .Field("ammoPickupClip", &HeldItem::ammoPickupClip)
      .Remote("SetWeaponModelRpc", &HeldItem::ShowOnCopy)
      .Remote("ApplySkinToModel", &HeldItem::ApplySkin);
}

// The try-out range ignores the slot number and has one weapon for all of them. Elsewhere a number
// outside the loadout, negative or too large, gives null instead of reading past the list.
std::shared_ptr<WeaponAmmo> HeldItem::AmmoOf(int slot) const {
  if (player->onTryOutRange) return SpawnedObjectHolder::instance ? SpawnedObjectHolder::instance->triedAmmo : nullptr;
  const auto& slots = player->itemManager->weaponSlots;
  return slot >= 0 && slot < std::ssize(slots) ? slots[slot] : nullptr;
}

Ref<ItemPrefab> HeldItem::ActiveWeapon() const {
  return player->mounts->mounted ? player->mounts->Weapon() : item;
}

void HeldItem::Equip(int slot) {
  // This is the answer for the carrying slot; the branches below replace it for every other slot.
  Ref<GameObject> prefab = player->carrier->get_Placer();
  if (slot == PlayerController::kThrowSlot) {
    prefab = Resources::Load<GameObject>(ResourcePaths::ItemPrefabFolder + player->thrower->get_ItemTag());
  } else if (slot != PlayerController::kCarryingSlot) {
    const auto ammo = AmmoOf(slot);
    prefab = ammo ? ammo->weapon : nullptr;
  }
  // Nothing has been touched yet, so with an empty slot or a missing prefab the present item
  // simply stays in hand.
  if (!prefab) return;

  const std::string folder =
      IsLoadoutSlot(slot) ? ResourcePaths::get_ItemResourceFolder() : ResourcePaths::ItemPrefabFolder;
  const std::string dataPath = folder + CommonUtils::GetCleanName(prefab) + ResourcePaths::get_ItemResourceSuffix();
  const Ref<GameObject> instance = Instantiate(prefab, Vector3::zero, Quaternion::identity);
  // The data goes on before EquipModel, so that the set-up, the skin and the announcement work on
  // a complete item.
  instance->GetComponent<ItemPrefab>()->AttachData(AssetLoader::Get(dataPath).get_Asset());
  EquipModel(prefab, instance, slot);
}

void HeldItem::EquipModel(Ref<GameObject> prefab, Ref<GameObject> instance, int slot) {
  if (player->hud) player->hud->feedback->ClearTimedPanels();
  player->scope->Lower();
  // The scope and the trigger are let go while the old model is still in hand, since model and
  // item are about to be replaced.
  player->weaponFiring->OnTriggerReleased(true);
  const Quaternion rotation = DiscardModel();
  player->weaponFiring->ResetFireTimers();

  model = instance;
  // Both fields must be set before SetUpModel and AnnounceModel, which read them instead of taking
  // the clone as a parameter.
  item = instance->GetComponent<ItemPrefab>();
  instance->transform()->SetParent(transform());
  instance->transform()->set_rotation(rotation);
  // The offset is relative to the hands, so it is set after the model has been put under them.
  instance->transform()->set_localPosition(item->holdOffset);
  SetUpModel();
  AnnounceModel(prefab);

  // From here on the steps depend on the slot, and they come after the set-up because they use the
  // finished item: PrepareGrenade, for one, launches its projectile from it.
  if (slot == PlayerController::kThrowSlot) player->thrower->PrepareGrenade();
  if (slot == PlayerController::kCarryingSlot) player->carrier->SpawnCarried();
  if (IsLoadoutSlot(slot)) SelectLoadoutSlot(slot);
  if (!player->sceneIsPeaceful && slot != PlayerController::kThrowSlot && !player->mounts->mounted)
    player->PlaySound(equipClip);
  if (player->cloak->active) player->cloak->TintForOwner(true);
  ShowOnHud();
  RefreshFactors();
  if (item->showsTrainingHint && player->scope->IsHintPending() && InTrainingStep(TrainingStep::FirstMatches)) {
    player->scope->Invoke(&WeaponScope::ShowHint, kZoomHintDelay);
  }
}

// Without a model the rotation of the hands serves as the starting pose, as with the first item
// taken.
Quaternion HeldItem::DiscardModel() {
  if (!model) return transform()->rotation();
  const Quaternion rotation = model->transform()->rotation();
  player->weaponFiring->ShowMuzzleFlash(false);
  // Detached and switched off first, so that the old model is out of the hands and out of sight no
  // matter when the destruction takes effect.
  model->transform()->SetParent(nullptr);
  model->SetActive(false);
  Destroy(model);
  return rotation;
}

void HeldItem::SetUpModel() {
  if (!ArmouryVisibility::IsLobbyShown()) SetHumming(item, true);
  // While mounted the mount's weapon is the one in use, so the item in hand is made ready but kept
  // hidden, and the camera is left where it is.
  if (player->mounts->mounted) {
    model->SetActive(false);
  } else {
    PlaceWeaponCamera();
  }
  if (player->sceneIsPeaceful) HideOverride(!player->mounts->riding);

  // Cleared first, since a model without a muzzle would otherwise leave these pointing into the
  // discarded one.
  muzzleFlashHolder = nullptr;
  muzzleFlashPoint = nullptr;
  for (const Ref<Transform>& child : model->transform()->children()) {
    if (child->name().find(WeaponNames::kMuzzle) == std::string::npos || child->childCount() == 0) continue;
    // Done for every muzzle, while only the first is remembered below. An item with two muzzles
    // thus has both flashes off, and the fields point to the first.
    ItemResources::SetFirstChildActive(child->GetChild(0)->gameObject(), false);
    if (muzzleFlashHolder) continue;
    muzzleFlashHolder = child->gameObject();
    muzzleFlashPoint = child->GetChild(0);
  }
  if (const Ref<Animation> animation = AnimationOf(item)) {
    for (const char* clip :
         {WeaponClips::kReload, WeaponClips::kShoot, WeaponClips::kShootFirstBarrel, WeaponClips::kShootSecondBarrel}) {
      // An item need not have all four clips, so a missing state is skipped.
      if (const auto state = animation->GetState(clip)) state->layer = kActionLayer;
    }
  }
  // The new clone has not been dressed yet, so the texture already worn is applied again.
  player->skin->Wear(player->skin->texture);
  // Comes last, so that it reaches everything under the model at this point.
  PlayerController::SetLayerRecursively(model, PlayerController::kHeldItemLayer);
}

void HeldItem::PlaceWeaponCamera() {
  // With no item in hand the camera takes the sideways offset of -0.1, as for an ordinary item.
  const bool centred = item && item->alternatesMuzzle;
  player->weaponCamera->transform()->set_localPosition({centred ? 0 : -0.1f, 0, 0});
}

void HeldItem::AnnounceModel(const Ref<GameObject>& prefab) {
  // Uses are counted in a room only. The flag makes SaveUseCounts write them later, so that not
  // every change of weapon saves.
  if (RoomNetwork::inRoom()) {
    UsageCounters::get_Instance().CountWeaponUse(Localizer::GetWithFallback(item->nameTerm), false);
    useCounted = true;
  }
  const std::string prefabName = CommonUtils::GetCleanName(prefab);
  const auto itemSkin = ItemSkinCatalogue::GetSelectedSkin(prefabName);
  if (itemSkin) ItemSkin::ApplyTo(*itemSkin, model);
  // The skin above is applied in single player too; only the message needs other players.
  if (!player->isMultiplayer) return;

  // Kept for ShowTo, which must tell a newcomer exactly what the others were told. An empty skin
  // id stands for no chosen skin.
  toldModelName = prefabName;
  toldFallbackTag = item->equipTag;
  toldSkinId = itemSkin ? itemSkin->skinId : "";
  player->networkView->RPC(&HeldItem::ShowOnCopy, RpcTarget::Others, toldModelName, toldFallbackTag, toldSkinId);
}

// Before the first announcement the names are empty. The copy finds no item for an empty name and
// leaves its hands as they are.
void HeldItem::ShowTo(NetworkPlayer newcomer) {
  player->networkView->RPC(&HeldItem::ShowOnCopy, newcomer, toldModelName, toldFallbackTag, toldSkinId);
}

void HeldItem::SaveUseCounts() {
  // The exchange clears the flag, so a second call saves nothing until another use has been
  // counted.
  if (std::exchange(useCounted, false)) UsageCounters::get_Instance().SaveWeaponCounts();
}

void HeldItem::SelectLoadoutSlot(int slot) {
  const Ref<ItemManager>& itemManager = player->itemManager;
  itemManager->currentWeaponIndex = slot;
  if (!player->onTryOutRange) itemManager->RememberSelectedCategory(slot);

  // Not null here: for a loadout slot Equip has already returned if AmmoOf found nothing.
  const auto ammo = AmmoOf(slot);
  if (ammo->clipAmmo > 0 || IsMelee(item)) return ClearReloadWarning();
  // The warning is for a weapon with nothing left at all. An empty clip with 30 in reserve stops
  // here, because a reload will fill it; 0 and 0 starts the blinking.
  if (ammo->reserveAmmo > 0 || !TouchControlRoot::touchControls) return;
  TouchControls::StartReloadBlink();
  if (player->hud) player->hud->feedback->SetReloadIndicator(1);
}

void HeldItem::ShowOnHud() {
  const Ref<ItemPrefab> weapon = ActiveWeapon();
  if (!player->hud || !weapon) return;
  // A mounted player fires the mount's weapon, so the melee button is not offered even if the item
  // in hand is a melee one.
  player->hud->SetMeleeFireButton(!player->mounts->mounted && IsMelee(weapon));
  player->hud->crosshair->ApplyWeaponIcons(weapon->gameObject());
}

// Tries in turn to add the weapon to the loadout, to count a found-only one as ammunition, and to
// change to the slot that already holds it. The training level skips the first two, so that
// neither the loadout nor the score changes, and borrows the weapon if no slot has it.
void HeldItem::PickUp(Ref<GameObject> weaponObject) {
  if (!weaponObject) return;
  const Ref<ItemManager>& itemManager = player->itemManager;
  if (!InTrainingStep(TrainingStep::TrainingLevel)) {
    int bonus = 0;
    if (itemManager->AcquireWeapon(weaponObject, bonus))
      return player->weaponChange->ChangeTo(itemManager->currentWeaponIndex);

    // A weapon that is only ever found counts as ammunition the second time.
    const ItemRecord* record = ItemRegistry::GetByPrefabName(CommonUtils::GetCleanName(weaponObject));
    if (record && ItemRegistry::IsFoundOnly(record->Tag)) {
      MatchScores::Current().set_MatchScore(MatchScores::Current().get_MatchScore() + bonus);
      return player->PlaySound(ammoPickupClip ? ammoPickupClip : equipClip);
    }
  }
  for (int slot = 0; slot < std::ssize(itemManager->weaponSlots); ++slot) {
    if (itemManager->weaponSlots[slot]->weapon == weaponObject) return player->weaponChange->ChangeTo(slot);
  }
  // The training's weapon is lent for the training alone: it is in hand, and nothing is kept.
  if (InTrainingStep(TrainingStep::TrainingLevel) && weaponObject->GetComponent<ItemPrefab>()) {
    itemManager->LendWeapon(weaponObject);
    player->weaponChange->ChangeTo(itemManager->currentWeaponIndex);
  }
}

void HeldItem::PlayMoveAnimation() {
  PlayAnimation(WeaponClips::kWalk);
}

void HeldItem::PlayIdleAnimation() {
  PlayAnimation(WeaponClips::kIdle);
}

void HeldItem::PlayAnimation(std::string_view clip) {
  // Copies play no walk or idle clips on the item, except while riding.
  if (!player->IsLocalAuthority() && !player->mounts->riding) return;
  if (const Ref<Animation> mount = player->mounts->mounted ? AnimationOf(player->mounts->Weapon()) : nullptr) {
    const bool attacking = mount->IsPlaying(WeaponClips::kShoot) || mount->IsPlaying(WeaponClips::kShootFirstBarrel) ||
                           mount->IsPlaying(WeaponClips::kShootSecondBarrel);
    // The walk must not cut off a shot. The mount's clips need this check, as only the item in
    // hand has its shots moved to a higher layer.
    if (!attacking) mount->CrossFade(clip);
  }
  const Ref<Animation> animation = AnimationOf(item);
  // A weapon being charged keeps its charging pose; walk and idle return once the progress is back
  // at zero.
  if (!animation || (item->isChargeWeapon && player->weaponFiring->get_ChargeProgress() > 0)) return;
  // The end of a charge is allowed to play out before the walk or idle clip fades in.
  if (!animation->IsPlaying(WeaponClips::kChargeEnd)) animation->CrossFade(clip);
}

void HeldItem::HideOverride(bool hidden) {
  if (item) item->SetOverrideActive(!hidden);
}

// Both factors are assigned anew rather than multiplied into the old ones, so repeated calls do
// not add up. An item that protects with a factor of 0.5 sets the damage taken to 0.5; changing to
// an ordinary item, or mounting, puts it back to 1.
void HeldItem::RefreshFactors(const std::string& capeId, const std::string& maskId, const std::string& hatId) {
  if (!item) return;
  player->reload->speedFactor = EquippedItems::GetCategoryMultiplierFor(item->weaponCategory, capeId, maskId, hatId);
  const bool itemProtects = !player->mounts->mounted && item->protectsHolder;
  player->damageIntake->damageTakenFactor = itemProtects ? item->heldDamageFactor : 1;
}

void HeldItem::RefreshFactors() {
  RefreshFactors(player->appearance->capeId, player->appearance->maskId, player->appearance->hatId);
}

void HeldItem::ApplySkin(std::string skinId, std::string modelName) {
  // The hand may have changed since the message was sent, so a skin meant for another model is
  // dropped.
  if (!model || CommonUtils::GetCleanName(model) != modelName) return;
  if (const auto itemSkin = ItemSkinCatalogue::FindById(skinId)) ItemSkin::ApplyTo(*itemSkin, model);
}

void HeldItem::ShowOnCopy(std::string tag, std::string fallbackTag, std::string skinId) {
  // Only the owner may say what he holds, and the device that controls the player already has its
  // model from EquipModel.
  if (!player->IsCalledByOwner() || player->IsLocalAuthority()) return;
  // Ends the firing of the old item while its model still exists.
  player->weaponFiring->EndOnCopy();

  // An item retired here is passed over only if the owner named a fallback; with none, its own
  // prefab is still tried.
  const bool isRetired = !fallbackTag.empty() && FixedWeapons::GetRestrictedPrefabNames().contains(tag);
  Ref<ItemPrefab> shown = isRetired ? nullptr : FindShownItem(tag);
  // Also reached when the first name is unknown on this device. If neither name is found, the
  // present model stays.
  if (!shown) shown = FindShownItem(fallbackTag);
  if (shown) ShowModelOnCopy(shown);

  RefreshFactors();
  const ItemSkin* itemSkin = ItemSkinCatalogue::FindById(skinId);
  // Applied after the change of model, since the skin belongs to the new one.
  if (itemSkin && model) ItemSkin::ApplyTo(*itemSkin, model);
}

// Being static, this works on a local model and leaves the member alone; the caller stores the
// result.
Ref<GameObject> HeldItem::CloneCopyModel(const Ref<ItemPrefab>& prefab) {
  // Woken where a fresh clone would be, at the world's origin, before it goes under the hands.
  const Ref<GameObject> model = ClonesAhead::Take(prefab->gameObject());
  model->transform()->set_localPosition(Vector3::zero);
  model->transform()->set_localRotation(Quaternion::identity);
  model->EnterScene();
  // The companion too is taken from those cloned ahead where one waits.
  model->GetComponent<ItemPrefab>()->AttachData(CompanionOf(CommonUtils::GetCleanName(prefab)));
  return model;
}

void HeldItem::ShowModelOnCopy(const Ref<ItemPrefab>& prefab) {
  const std::string itemName = CommonUtils::GetCleanName(prefab);
  if (const ItemRecord* record = ItemRegistry::GetByPrefabName(itemName)) shownTag = record->Tag;
  // Clears the hands before the new model goes under them, as the loop would otherwise destroy
  // that one too.
  for (const Ref<Transform>& previous : transform()->children())
    Destroy(previous->gameObject());

  model = CloneCopyModel(prefab);
  item = model->GetComponent<ItemPrefab>();
  // The local pose is kept, and CloneCopyModel has set it to zero, so the model sits exactly at
  // the hands.
  model->transform()->SetParent(transform(), false);
  model->SetActive(!player->mounts->mounted);
  muzzleFlashPoint = item->firstModelChild;

  SetHumming(item, true);
  if (player->sceneIsPeaceful) HideOverride(!player->mounts->riding);
  player->skin->Wear(player->skin->texture);
}

}  // namespace quenzo
