// An item's companion: loading it, handing out its parts, and keeping it up on other players' copies.
#include "engine/animation/animation.h"
#include "engine/audio/audio_clip.h"
#include "engine/base/text.h"
#include "engine/scene/clones_ahead.h"
#include "game/core/definitions/resource_paths.h"
#include "game/items/weapons/item_model_data.h"
#include "game/items/weapons/item_prefab.h"
#include "game/items/weapons/weapon_names.h"
#include "game/match/player/cloak.h"
#include "game/match/player/player_controller.h"
#include "game/match/state/match_type.h"
#include "game/scene/animation/clip_effect_player.h"
#include "game/startup/asset_loader.h"

namespace quenzo {
namespace {

// Attaches the companion, and on the peaceful maps an override model, to an item at the latest
// when one of its parts is asked for, then answers the getters from one of the two. A getter that
// needs the companion goes through FromCompanion to get_Data, which runs LoadData and AttachData
// while none is held. SetOverrideActive chooses the model that is active, and useOverride then
// steers the animation host, the right palm and three of the sounds. The two upkeep methods work
// on the same parts for items in other players' hands and share the kept holderController.
template <class T>
Ref<T> FromCompanion(ItemPrefab& item, Ref<T> ItemModelData::* part) {
  const Ref<ItemModelData> companion = item.get_Data();
  // The unary star binds tighter than `.*`, so this reads the chosen member of the companion that
  // the reference points to.
  return companion ? *companion.*part : nullptr;
}

// The override wins sound by sound. If it has a shot sound but no reload sound, the shot comes
// from it and the reload from the companion.
Ref<AudioClip> SoundOf(ItemPrefab& item, Ref<AudioClip> ItemModelOverride::* preferred,
                       Ref<AudioClip> ItemModelData::* usual) {
  if (item.useOverride && item.overrideRecord && *item.overrideRecord.*preferred)
    return *item.overrideRecord.*preferred;
  return FromCompanion(item, usual);
}

Ref<Transform> FirstChild(const Ref<Transform>& parent) {
  return parent && parent->childCount() > 0 ? parent->GetChild(0) : nullptr;
}

// The player whose hands hold the item. It is asked for in every frame of every item in a match, so the one found is
// kept and looked for again only once the item has been moved to other hands.
const Ref<PlayerController>& HolderOf(ItemPrefab& item) {
  const Ref<Transform> parent = item.transform()->parent();
  if (!parent) {
    item.holderController = nullptr;
  } else if (!item.holderController || item.holderController->transform() != parent) {
    // A parent that is no player leaves this null, so the search is repeated at the next call.
    item.holderController = parent->GetComponent<PlayerController>();
  }
  return item.holderController;
}

}  // namespace

Ref<ItemModelData> ItemPrefab::get_Data() {
  // A failed load leaves `data` null, so every later call tries again.
  if (!data) LoadData();
  return data;
}

void ItemPrefab::LoadData() {
  const std::string itemName = ItemName();
  // The prefix may stand anywhere in the name. The registry path built here has the same form as
  // the one under which DefineWeapons defines the companion.
  const bool isInRegistry = Text::Contains(itemName, WeaponNames::kPrefabPrefix);
  const std::string folder = isInRegistry ? ResourcePaths::get_ItemResourceFolder() : ResourcePaths::ItemPrefabFolder;
  AttachData(AssetLoader::Get(folder + itemName + ResourcePaths::get_ItemResourceSuffix()).get_Asset());
  // Only this path gives the companion the item's layer; AttachData called on its own does not.
  if (data) data->gameObject()->SetLayerRecursively(gameObject()->layer());
}

// The companion takes the item's pose, wherever the item has been put by now.
void ItemPrefab::AttachData(const Ref<GameObject>& dataTemplate) {
  if (data) return;
  if (dataTemplate) {
    if (MatchType::Current().OnPeacefulMap && !overrideObject) AttachOverride();
    // A clone of the companion made ahead, where one waits, spares the frame that shows the item its copying.
    const Ref<GameObject> companion = ClonesAhead::Take(dataTemplate);
    companion->EnterScene(transform());
    data = companion->GetComponent<ItemModelData>();
  }
  // This runs even without a template, since the point is looked up from the item's own first
  // child. A melee swing has no muzzle, so its field is left alone.
  if (!isProjectileWeapon) firstModelChild = FirstChild(FirstChild(transform()));
}

void ItemPrefab::AttachOverride() {
  const Ref<GameObject> model = Resources::Load<GameObject>(WeaponNames::kOverrideFolder + ItemName());
  // With no such model both override fields stay null, and SetOverrideActive(true) then keeps the
  // companion in view.
  if (!model) return;
  overrideObject = Instantiate(model, transform());
  overrideRecord = overrideObject->GetComponent<ItemModelOverride>();
  overrideObject->SetActive(false);
}

void ItemPrefab::DestroyData() {
  if (data) Destroy(data->gameObject());
}

void ItemPrefab::SetOverrideActive(bool show) {
  // This must come before `overrideObject` is read: asking for the companion may be what attaches
  // the override.
  const Ref<GameObject> modelRoot = FromCompanion(*this, &ItemModelData::modelRoot);
  // True only if there is an override to show, so get_AnimationHost can return `overrideObject`
  // without a check of its own.
  useOverride = show && overrideObject;
  if (modelRoot) modelRoot->SetActive(!useOverride);
  if (overrideObject) overrideObject->SetActive(useOverride);
}

Ref<GameObject> ItemPrefab::get_AnimationHost() {
  return useOverride ? overrideObject : FromCompanion(*this, &ItemModelData::modelRoot);
}

Ref<Transform> ItemPrefab::get_LeftShoulder() {
  return FromCompanion(*this, &ItemModelData::leftShoulder);
}

Ref<Transform> ItemPrefab::get_RightShoulder() {
  return FromCompanion(*this, &ItemModelData::rightShoulder);
}

// Of the three arm points only this one follows the override; both shoulders stay those of the
// companion.
Ref<Transform> ItemPrefab::get_RightPalm() {
  if (useOverride && overrideRecord) return overrideRecord->rightPalm;
  return FromCompanion(*this, &ItemModelData::rightPalm);
}

Ref<GameObject> ItemPrefab::get_TintPart() {
  return FromCompanion(*this, &ItemModelData::tintPart);
}

std::vector<Ref<GameObject>> ItemPrefab::GetDataComponentValue() {
  const Ref<ClipEffectPlayer> effects = get_Data() ? data->GetComponentInChildren<ClipEffectPlayer>(true) : nullptr;
  if (!effects) return {};
  return effects->GetEffectObjects();
}

Ref<AudioClip> ItemPrefab::get_ShotSound() {
  return SoundOf(*this, &ItemModelOverride::shotSound, &ItemModelData::shotSound);
}

Ref<AudioClip> ItemPrefab::get_ReloadSound() {
  return SoundOf(*this, &ItemModelOverride::reloadSound, &ItemModelData::reloadSound);
}

Ref<AudioClip> ItemPrefab::get_EmptyClipSound() {
  return SoundOf(*this, &ItemModelOverride::emptyClipSound, &ItemModelData::emptyClipSound);
}

Ref<AudioClip> ItemPrefab::get_LoopSound() {
  return FromCompanion(*this, &ItemModelData::loopSound);
}

Ref<AudioClip> ItemPrefab::get_ChargeReleaseSound() {
  return FromCompanion(*this, &ItemModelData::chargeReleaseSound);
}

Ref<AudioClip> ItemPrefab::get_ZoomInSound() {
  return FromCompanion(*this, &ItemModelData::zoomInSound);
}

Ref<AudioClip> ItemPrefab::get_ZoomOutSound() {
  const Ref<AudioClip> sound = FromCompanion(*this, &ItemModelData::zoomOutSound);
  return sound ? sound : get_ZoomInSound();
}

void ItemPrefab::PlayRemoteIdleAnimation() {
  if (!MatchType::Current().IsMultiplayer || !MatchType::Current().IsInternetMatch) return;
  const Ref<PlayerController>& holder = HolderOf(*this);
  if (!holder || holder->isMine) return;
  const Ref<GameObject> modelRoot = FromCompanion(*this, &ItemModelData::modelRoot);
  // A new companion brings a new model root, which makes the kept Animation stale. Comparing roots
  // avoids a component search in every call.
  if (modelRoot != idleAnimationRoot || !idleAnimation) {
    idleAnimationRoot = modelRoot;
    idleAnimation = modelRoot ? modelRoot->GetComponent<Animation>() : nullptr;
  }
  // Idle starts only once nothing else plays, so it never cuts off a running clip.
  if (idleAnimation && !idleAnimation->isPlaying()) idleAnimation->Play(WeaponClips::kIdle);
}

void ItemPrefab::SyncRemoteVisibility() {
  // A holder already kept is used as it is, without the comparison with the parent that HolderOf
  // makes.
  if (!holderController) HolderOf(*this);
  if (!holderController || holderController->isMine || !MatchType::Current().IsMultiplayer) return;
  const Ref<GameObject> host = get_AnimationHost();
  const bool isVisible = !holderController->cloak->active;
  // The host is whichever model is in use, so uncloaking does not bring back the one that
  // SetOverrideActive has hidden.
  if (host && host->activeSelf() != isVisible) host->SetActive(isVisible);
}

}  // namespace quenzo
