/*
 * Dresses a menu figure by loading item prefabs and hanging them on anchors found by name under
 * its body. Requests for worn items go through Place, which instantiates and aligns the model, and
 * Finish, which restyles it if asked. Armour and weapon are tied together: the shoulder pieces
 * move between the armour model, the figure's arms and the held weapon's arms. The skin is painted
 * over the hierarchy except for worn items, the companion and certain weapon parts. Awake must
 * find the anchors before anything is worn, because Place returns nothing for a null anchor.
 */
#include "game/progression/appearance/character_preview.h"

#include <algorithm>

#include "engine/animation/animation.h"
#include "engine/base/log.h"
#include "engine/physics/collider.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_2d.h"
#include "engine/scene/resources.h"
#include "game/core/definitions/item_storage_keys.h"
#include "game/core/definitions/resource_paths.h"
#include "game/core/util/common_utils.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/inventory/item_resources.h"
#include "game/items/pets/definition_collection.h"
#include "game/items/registry/item_registry.h"
#include "game/items/weapons/item_model_data.h"
#include "game/items/weapons/weapon_names.h"
#include "game/items/wear/item_category.h"
#include "game/items/wear/item_category_table.h"
#include "game/items/wear/shoulder_pieces.h"
#include "game/items/wear/wardrobe.h"
#include "game/items/wear/wear_tags.h"
#include "game/menus/armoury/display_switches.h"
#include "game/menus/armoury/worn_items.h"
#include "game/progression/pets/pet_tap_reaction.h"
#include "game/progression/skins/skins_store.h"
#include "game/storage/storage.h"

namespace quenzo {
namespace {

constexpr char kIdleClip[] = "Idle";
// PlayIdle falls back to kIdleClip when this clip will not play.
constexpr char kAlternateIdleClip[] = "Hover";
constexpr char kPetNameplate[] = "Nameplate";
// The cape hangs 0.05 units below its anchor; the other items sit exactly on theirs.
constexpr Vector3 kCapeOffset{0, -0.05f, 0};

Ref<Transform> FindAnchor(const Ref<GameObject>& root, std::string_view name) {
  const Ref<GameObject> found = CommonUtils::FindChildByName(root, name, true);
  return found ? found->transform() : nullptr;
}

// A null, empty or zero id means the slot's empty value.
std::string ShownId(const std::string& id, const std::string& none) {
  return id.empty() || id == "0" ? none : id;
}

// Overwrites whatever position, rotation and scale the root of a prefab had, so an offset for an
// item must come from `position` or from the objects below its root.
void ResetLocal(const Ref<Transform>& transform, Vector3 position = Vector3::zero) {
  transform->set_localPosition(position);
  transform->set_localRotation(Quaternion::identity);
  transform->set_localScale(Vector3::one);
}

// The ShoulderPieces component is looked for on the item's first child, not on its root. A result
// that is not null therefore also proves that the item has a child 0, which ReturnShoulderPieces
// relies on.
Ref<ShoulderPieces> PartsOf(const Ref<Transform>& item) {
  if (!item || item->childCount() == 0) return nullptr;
  return item->GetChild(0)->GetComponent<ShoulderPieces>();
}

}  // namespace

QUENZO_REGISTER(CharacterPreview);

// Only the body is required, and the code below uses it without a null test. The optional objects
// and the material are tested before each use.
void CharacterPreview::Describe(Schema<CharacterPreview>& schema) {
  schema.Required("body", &CharacterPreview::body)
      .Field("companionSpot", &CharacterPreview::companionSpot)
      .Field("idleHiddenObjects", &CharacterPreview::idleHiddenObjects)
      .Field("altObjectShown", &CharacterPreview::altObjectShown)
      .Field("altObjectHidden", &CharacterPreview::altObjectHidden)
      .Field("bodyMaterial", &CharacterPreview::bodyMaterial)
      .Field("showsLocalPlayer", &CharacterPreview::showsLocalPlayer)
      .Field("keepItemLook", &CharacterPreview::keepItemLook)
      .Field("followSavedPet", &CharacterPreview::followSavedPet);
}

void CharacterPreview::Awake() {
  FindAnchors();
}

// A name that is not found leaves its anchor null, and that slot then stays bare. The boots need
// no named anchor: they use the body's own transform.
void CharacterPreview::FindAnchors() {
  hatAnchor = FindAnchor(body, "hatAnchor");
  capeAnchor = FindAnchor(body, "capeAnchor");
  armourAnchor = FindAnchor(body, "armourAnchor");
  maskAnchor = FindAnchor(body, "maskAnchor");
  weaponAnchor = FindAnchor(body, "weaponAnchor");
  leftShoulderMount = FindAnchor(body, "leftShoulderMount");
  rightShoulderMount = FindAnchor(body, "rightShoulderMount");
  bootsAnchor = body->transform();
}

// A companion asked for while the figure was hidden comes with it.
void CharacterPreview::OnEnable() {
  if (followSavedPet) {
    SetPet(DefinitionCollection::GetSavedSelection());
  } else if (!petObject && !petId.empty()) {
    SetPet(petId);
  }
  if (petObject) petObject->SetActive(true);
}

// The player's own figure hears when a companion is chosen or put away, wherever that happens: the armoury, or the
// first egg to hatch.
void CharacterPreview::Start() {
  if (!followSavedPet) return;
  WornItems::PetSelected.Add(this, &CharacterPreview::RefreshPetFromSelection);
  // ClearPet asks for an empty id, which makes a following figure read the saved selection again.
  // What it shows after this event thus depends on what is saved at that moment.
  WornItems::PetDeselected.Add(this, &CharacterPreview::ClearPet);
  SetPet(DefinitionCollection::GetSavedSelection());
}

// The events outlive the figure, so its handlers must go with it, or a later choice of companion
// would call into a destroyed object.
void CharacterPreview::OnDestroy() {
  WornItems::PetSelected.RemoveAll(this);
  WornItems::PetDeselected.RemoveAll(this);
}

// ---- Worn items.

Ref<GameObject> CharacterPreview::Place(const std::string& path, const Ref<Transform>& anchor, Vector3 localPosition,
                                        int layer) {
  if (!anchor) return nullptr;
  const Ref<GameObject> prefab = Resources::Load<GameObject>(path);
  if (!prefab) {
    Log::Warning("The figure has no model \"{}\"", path);
    return nullptr;
  }
  const Ref<GameObject> item = Instantiate(prefab);
  if (!keepItemLook) CommonUtils::DisableLightProbesInHierarchy(item->transform());
  // The parent is set first, so that the reset that follows is measured from the anchor.
  item->transform()->SetParent(anchor, false);
  ResetLocal(item->transform(), localPosition);
  if (layer >= 0) item->SetLayerRecursively(layer);
  return item;
}

// Accepts null, so a caller can hand over the result of Place without testing it.
void CharacterPreview::Finish(const Ref<GameObject>& item, bool restyle) {
  if (item && restyle) DisplaySwitches::ApplyToHierarchy(item->transform(), false);
}

void CharacterPreview::ClearChildren(const Ref<Transform>& anchor) {
  if (!anchor) return;
  // The loop works on a copy, because detaching a child changes the anchor's own list. Detaching
  // before Destroy also empties the anchor at once, so childCount and GetChild(0) see only what is
  // placed next.
  const std::vector<Ref<Transform>> children = anchor->children();
  for (const Ref<Transform>& child : children) {
    child->SetParent(nullptr);
    Destroy(child->gameObject());
  }
}

// The id is stored before the model is loaded, so get_HatId reports the hat asked for even when no
// model could be shown. The cape, mask and boots work the same way.
void CharacterPreview::SetHat(const std::string& id, bool restyle) {
  hatId = ShownId(id, ItemStorageKeys::get_WornHatEmptyValue());
  ClearHat();
  if (hatId == ItemStorageKeys::get_WornHatEmptyValue()) return;
  const Ref<GameObject> hat = Place(Wardrobe::ModelFolder(ItemCategory::kHat) + hatId, hatAnchor, Vector3::zero, -1);
  if (!hat) return;
  Finish(hat, restyle);
  // A hat takes the layer of the figure's holder; without a holder it keeps its prefab's.
  if (const Ref<Transform> holder = transform()->parent()) hat->SetLayerRecursively(holder->gameObject()->layer());
}

void CharacterPreview::SetCape(const std::string& id, Ref<Texture2D> texture, bool restyle) {
  capeId = ShownId(id, ItemStorageKeys::get_CapeSlotEmptyValue());
  // Kept even when it is null or the slot ends up bare, so get_CapeTexture matches the last
  // request.
  capeTexture = texture;
  ClearCape();
  if (capeId == ItemStorageKeys::get_CapeSlotEmptyValue()) return;
  const Ref<GameObject> cape =
      Place(Wardrobe::ModelFolder(ItemCategory::kCape) + capeId, capeAnchor, kCapeOffset, gameObject()->layer());
  if (!cape) return;
  // Without a texture the cape keeps the look of its prefab. Inactive renderers are included, so
  // parts switched on later match.
  if (texture) {
    for (const Ref<Renderer>& renderer : cape->GetComponentsInChildren<Renderer>(true))
      renderer->material()->mainTexture = texture;
  }
  Finish(cape, restyle);
}

void CharacterPreview::SetMask(const std::string& id, bool restyle) {
  maskId = ShownId(id, ItemStorageKeys::get_WornMaskEmptyValue());
  ClearMask();
  if (maskId == ItemStorageKeys::get_WornMaskEmptyValue()) return;
  Finish(Place(Wardrobe::ModelFolder(ItemCategory::kMask) + maskId, maskAnchor, Vector3::zero, gameObject()->layer()),
         restyle);
}

void CharacterPreview::SetBoots(const std::string& id, bool restyle) {
  bootsId = ShownId(id, ItemStorageKeys::get_WornBootsEmptyValue());
  ClearBoots();
  if (bootsId == ItemStorageKeys::get_WornBootsEmptyValue()) return;
  // Kept in a field because the boots share their parent with the rest of the body; ClearBoots and
  // ApplySkinTexture could not tell them apart by anchor.
  bootsObject =
      Place(Wardrobe::ModelFolder(ItemCategory::kBoots) + bootsId, bootsAnchor, Vector3::zero, gameObject()->layer());
  Finish(bootsObject, restyle);
}

void CharacterPreview::SetArmour(const std::string& id, bool restyle) {
  // A held weapon's arms carry the shoulder pieces; the figure's own arms are hidden then.
  if (weaponInstance) {
    SetArmourForWeapon(id, weaponInstance, restyle);
    return;
  }
  AttachArmour(id, leftShoulderMount, rightShoulderMount, restyle);
}

// Without a weapon, or with one that has no ItemModelData, the shoulder pieces go to the figure's
// own mounts.
void CharacterPreview::SetArmourForWeapon(const std::string& id, const Ref<GameObject>& weaponObject, bool restyle) {
  const Ref<ItemModelData> parts = weaponObject ? weaponObject->GetComponent<ItemModelData>() : nullptr;
  if (!parts) {
    AttachArmour(id, leftShoulderMount, rightShoulderMount, restyle);
    return;
  }
  AttachArmour(id, parts->leftShoulder, parts->rightShoulder, restyle);
}

// The local player may show a later armour of the same chain than the one that protects.
std::string CharacterPreview::LocalUpgradeOf(const std::string& id) const {
  if (!showsLocalPlayer) return id;
  const std::string stored = Storage::GetString(ItemStorageKeys::ArmourLookKey);
  if (stored.empty()) return id;
  const auto& chains = ItemCategoryTable::chainsByCategory();
  const auto found = chains.find(ItemCategory::kArmour);
  if (found == chains.end() || found->second.empty()) return id;
  // Only the first chain of the category is searched.
  const auto& chain = found->second.front();
  const auto asked = std::ranges::find(chain, id);
  const auto kept = std::ranges::find(chain, stored);
  return asked != chain.end() && kept != chain.end() && kept > asked ? stored : id;
}

void CharacterPreview::AttachArmour(const std::string& id, const Ref<Transform>& leftMount,
                                    const Ref<Transform>& rightMount, bool restyle) {
  // The old armour is cleared before anything is placed, because the shoulder piece methods take
  // child 0 of the anchor to be the current armour.
  ClearArmour();
  armourId = ShownId(id, ItemStorageKeys::get_WornArmourEmptyValue());
  if (armourId == ItemStorageKeys::get_WornArmourEmptyValue()) return;
  // The look is swapped for the model only: armourId keeps the armour that was asked for, and
  // get_ArmourId returns that.
  const std::string shown = LocalUpgradeOf(armourId);
  const Ref<GameObject> armour =
      Place(Wardrobe::ModelFolder(ItemCategory::kArmour) + shown, armourAnchor, Vector3::zero, gameObject()->layer());
  if (!armour) return;
  MountShoulderPieces(leftMount, rightMount);
  Finish(armour, restyle);
}

// Moves the pieces of the armour now worn and does nothing when there is none, so SetWeapon can
// call it whether or not the figure wears armour.
void CharacterPreview::MountShoulderPieces(const Ref<Transform>& leftMount, const Ref<Transform>& rightMount) {
  if (!armourAnchor || armourAnchor->childCount() == 0) return;
  const Ref<ShoulderPieces> parts = PartsOf(armourAnchor->GetChild(0));
  if (!parts) return;
  for (const auto& [part, mount] :
       {std::pair{parts->leftShoulderPiece, leftMount}, std::pair{parts->rightShoulderPiece, rightMount}}) {
    // A piece without a mount stays where it is, inside the armour model.
    if (!part || !mount) continue;
    part->SetParent(mount, false);
    ResetLocal(part);
  }
}

// Finds the pieces through the references in ShoulderPieces rather than by searching the armour's
// children, so it reaches them even while they hang on a weapon or an arm.
void CharacterPreview::ReturnShoulderPieces() {
  if (!armourAnchor || armourAnchor->childCount() == 0) return;
  const Ref<Transform> item = armourAnchor->GetChild(0);
  const Ref<ShoulderPieces> parts = PartsOf(item);
  if (!parts) return;
  const Ref<Transform> home = item->GetChild(0);
  for (const Ref<Transform>& part : {parts->leftShoulderPiece, parts->rightShoulderPiece}) {
    if (part) part->SetParent(home, false);
  }
}

void CharacterPreview::ClearHat() {
  ClearChildren(hatAnchor);
}

void CharacterPreview::ClearCape() {
  ClearChildren(capeAnchor);
}

void CharacterPreview::ClearMask() {
  ClearChildren(maskAnchor);
}

// Removes just the boots object. ClearChildren would be wrong here, since the boots' anchor is the
// body itself and its children include the arms and the other anchors.
void CharacterPreview::ClearBoots() {
  if (!bootsObject) return;
  bootsObject->transform()->SetParent(nullptr);
  Destroy(bootsObject);
  bootsObject = nullptr;
}

// The shoulder pieces go back into the armour first, so that none stays on a weapon or an arm.
void CharacterPreview::ClearArmour() {
  if (!armourAnchor || armourAnchor->childCount() == 0) return;
  const Ref<Transform> item = armourAnchor->GetChild(0);
  if (!PartsOf(item)) return;
  ReturnShoulderPieces();
  item->SetParent(nullptr);
  Destroy(item->gameObject());
}

// The first three entries are null where the body lacks that anchor, so a caller must test them.
std::vector<Ref<Transform>> CharacterPreview::get_WornSlotHolders() const {
  std::vector<Ref<Transform>> holders{capeAnchor, hatAnchor, armourAnchor};
  // The boots stand on the figure's origin, so they are their own holder.
  if (bootsObject) holders.push_back(bootsObject->transform());
  return holders;
}

// ---- The weapon.

namespace {

// Menus hold a weapon in its pose, not in the ready stance of a match.
void PoseWeapon(const Ref<GameObject>& weapon, const std::string& tag) {
  if (const Ref<Animation> pose = weapon ? weapon->GetComponentInChildren<Animation>() : nullptr) {
    if (!pose->Play(WeaponClips::kPose)) Log::Warning("The weapon {} has no pose for menus", tag);
  }
}

}  // namespace

// A weapon's model brings its own arms, so the figure's hang out of sight while it holds one.
void CharacterPreview::SetWeapon(const std::string& tag) {
  // This has to come before the weapon anchor is cleared: pieces mounted on the old weapon's arms
  // would otherwise be destroyed with it and be lost to the armour.
  ReturnShoulderPieces();
  ClearChildren(weaponAnchor);
  weaponInstance = nullptr;
  // Stored even if the registry does not know the tag. weaponInstance then stays null and the
  // figure shows its own arms, as it does for an empty tag.
  weaponTag = tag;
  const ItemRecord* record = tag.empty() ? nullptr : ItemRegistry::GetByTag(tag);
  if (record) {
    weaponInstance =
        Place(ItemResources::BuildResourcePath(record->PrefabName + ResourcePaths::get_ItemResourceSuffix()),
              weaponAnchor, Vector3::zero, gameObject()->layer());
  }
  ShowArms(!weaponInstance);
  PoseWeapon(weaponInstance, weaponTag);
  // The new model arrives with its prefab's textures, so the last skin is painted again to make
  // its arms match the body. Before any skin has been set, this call does nothing.
  if (weaponInstance) ApplySkinTexture(skinTexture, weaponInstance->GetComponent<ItemModelData>());
  const Ref<ItemModelData> parts = weaponInstance ? weaponInstance->GetComponent<ItemModelData>() : nullptr;
  if (parts) {
    MountShoulderPieces(parts->leftShoulder, parts->rightShoulder);
  } else {
    MountShoulderPieces(leftShoulderMount, rightShoulderMount);
  }
}

void CharacterPreview::HoldWeapon(const std::string& tag) {
  // The same tag is not enough: if its model failed to load there is no instance, and SetWeapon
  // tries again.
  if (!weaponInstance || tag.empty() || tag != weaponTag) return SetWeapon(tag);
  PoseWeapon(weaponInstance, weaponTag);
}

void CharacterPreview::ShowArms(bool shown) {
  for (const char* side : {"rightArm", "leftArm"}) {
    const Ref<GameObject> arm = CommonUtils::FindChildByName(body, side, true);
    if (!arm) continue;
    for (int index = 0; index < arm->transform()->childCount(); ++index) {
      const Ref<GameObject> part = arm->transform()->GetChild(index)->gameObject();
      // Children with "Mount" in their name are left alone, so hiding an arm does not switch off a
      // mount and the shoulder piece hanging from it.
      if (part->name().find("Mount") == std::string::npos) part->SetActive(shown);
    }
  }
}

// ---- The skin.

bool CharacterPreview::IsExcluded(const Ref<GameObject>& object, const std::vector<Ref<GameObject>>& exclusions) const {
  return std::ranges::any_of(exclusions, [&](const Ref<GameObject>& excluded) {
    return excluded && object->transform()->IsChildOf(excluded->transform());
  });
}

// Paints by exclusion: every renderer under the figure takes the texture unless it lies beneath a
// listed object. A new kind of attachment that should keep its own look must be added to the list.
void CharacterPreview::ApplySkinTexture(Ref<Texture2D> texture, Ref<ItemModelData> weaponParts) {
  // Leaves before skinTexture is replaced, so the remembered skin survives a null request and
  // SetWeapon can still use it.
  if (!texture) return;
  texture->filterMode = FilterMode::Point;
  skinTexture = texture;
  if (!weaponParts && weaponInstance) weaponParts = weaponInstance->GetComponent<ItemModelData>();
  std::vector<Ref<GameObject>> exclusions;
  for (const Ref<Transform>& anchor : {capeAnchor, hatAnchor, armourAnchor, maskAnchor}) {
    if (anchor) exclusions.push_back(anchor->gameObject());
  }
  if (bootsObject) exclusions.push_back(bootsObject);
  if (weaponParts) {
    // Shoulder pieces may hang beneath the first two, and armour must not take the skin. They are
    // listed here because, while mounted, those pieces are no longer under armourAnchor.
    for (const Ref<Transform>& part : {weaponParts->leftShoulder, weaponParts->rightShoulder, weaponParts->rightPalm}) {
      if (part) exclusions.push_back(part->gameObject());
    }
    if (weaponParts->tintPart) exclusions.push_back(weaponParts->tintPart);
  } else if (weaponInstance) {
    // A weapon without its parts named keeps its own look whole.
    exclusions.push_back(weaponInstance);
  }
  if (petObject) exclusions.push_back(petObject);
  // Inactive renderers are painted too, so arms hidden behind a weapon already wear the right skin
  // when ShowArms brings them back.
  for (const Ref<Renderer>& renderer : gameObject()->GetComponentsInChildren<Renderer>(true)) {
    if (IsExcluded(renderer->gameObject(), exclusions)) continue;
    renderer->material()->mainTexture = texture;
  }
}

// ---- Poses.

void CharacterPreview::PlayIdle(bool keepExtras, bool alternate, bool applyBodyLook) {
  if (!keepExtras) {
    for (const Ref<GameObject>& object : idleHiddenObjects) {
      if (object) object->SetActive(false);
    }
  }
  if (const Ref<Animation> animation = body->GetComponent<Animation>()) {
    if (!animation->Play(alternate ? kAlternateIdleClip : kIdleClip)) animation->Play(kIdleClip);
  }
  if (!applyBodyLook) return;
  if (bodyMaterial) {
    // This reaches everything beneath the body, including items already hung on its anchors, so
    // the body look belongs before dressing.
    for (const Ref<Renderer>& renderer : body->GetComponentsInChildren<Renderer>(true))
      renderer->set_sharedMaterial(bodyMaterial);
  }
  for (const Ref<Collider>& collider : body->GetComponentsInChildren<Collider>(true))
    collider->set_enabled(true);
}

void CharacterPreview::ShowAltObjects() {
  if (altObjectShown) altObjectShown->SetActive(true);
  if (altObjectHidden) altObjectHidden->SetActive(false);
}

// ---- The companion.

void CharacterPreview::RemovePet() {
  if (!petObject) return;
  // Hidden and detached first, so that it is gone from the figure at once, whenever Destroy takes
  // effect.
  petObject->SetActive(false);
  petObject->transform()->SetParent(nullptr);
  Destroy(petObject);
  petObject = nullptr;
}

void CharacterPreview::RefreshPetFromSelection() {
  if (followSavedPet) SetPet(DefinitionCollection::GetSavedSelection());
}

void CharacterPreview::SetPet(const std::string& id) {
  const std::string shown = id.empty() && followSavedPet ? DefinitionCollection::GetSavedSelection() : id;
  // Needs the object as well as the id. Say "x" was asked for while the figure was hidden: petId
  // is "x" but petObject is null, so OnEnable's call with "x" still builds it. Once it stands
  // there, a repeated request changes nothing.
  const bool same = shown == petId && petObject;
  petId = shown;
  if (same) return;
  RemovePet();
  // A hidden figure only remembers the companion, and shows it once it is shown.
  if (petId.empty() || !companionSpot || !gameObject()->activeInHierarchy()) return;
  petObject = Place(DefinitionCollection::GetPrefabPath(petId), companionSpot, Vector3::zero, gameObject()->layer());
  if (!petObject) return;
  // The companion is only for display here, so its scripts are switched off, including those on
  // inactive children.
  for (const Ref<ScriptBehaviour>& script : petObject->GetComponentsInChildren<ScriptBehaviour>(true))
    script->set_enabled(false);
  // It still answers a tap.
  if (const Ref<PetTapReaction> tap = petObject->GetComponent<PetTapReaction>()) tap->set_enabled(true);
  // A figure in a menu carries no name plate over its companion.
  if (const Ref<GameObject> plate = CommonUtils::FindChildByName(petObject, kPetNameplate, true))
    plate->SetActive(false);
}

// ---- The local player.

void CharacterPreview::DressAsLocalPlayer() {
  SetHat(Storage::GetString(ItemStorageKeys::get_WornHatKey()));
  const std::string cape = Storage::GetString(ItemStorageKeys::get_WornCapeKey());
  // Only the painted cape wears the painting.
  SetCape(cape, cape == WearTags::CustomCapeTag ? SkinsStore::customCapeTexture : nullptr);
  SetBoots(Storage::GetString(ItemStorageKeys::get_WornBootsKey()));
  SetArmour(Storage::GetString(ItemStorageKeys::get_WornArmourKey()));
  SetMask(Storage::GetString(ItemStorageKeys::get_WornMaskKey()));
  ApplyLocalPlayerSkin();
  SetPet(DefinitionCollection::GetSavedSelection());
}

void CharacterPreview::ApplyLocalPlayerSkin() {
  // An unknown skin shows the default one rather than none.
  Ref<Texture2D> skin = SkinsStore::selectedSkinTexture;
  // If the default skin is not loaded either, `skin` stays null and ApplySkinTexture keeps the
  // present look.
  if (!skin) {
    const auto fallback = SkinsStore::skinTextures.find(SkinsStore::DefaultSkinId);
    if (fallback != SkinsStore::skinTextures.end()) skin = fallback->second;
  }
  ApplySkinTexture(skin);
}

}  // namespace quenzo
