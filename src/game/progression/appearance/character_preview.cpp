#include "game/progression/appearance/character_preview.h"

#include "engine/animation/animation.h"
#include "engine/base/log.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_2d.h"
#include "engine/scene/resources.h"
#include "game/core/definitions/storage_keys.h"
#include "game/core/util/common_utils.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/pets/definition_collection.h"
#include "game/items/registry/item_registry.h"
#include "game/items/wear/item_category.h"
#include "game/items/wear/slot4_parts.h"
#include "game/items/wear/wardrobe.h"
#include "game/items/wear/wear_tags.h"
#include "game/progression/skins/skins_store.h"
#include "game/storage/storage.h"

namespace quenzo {
namespace {

constexpr char kIdleClip[] = "Idle";
constexpr char kModelSuffix[] = "_model";
constexpr char kPetNameplate[] = "Nameplate";
constexpr Vector3 kCapeOffset{0, -0.05f, 0};

Ref<Transform> FindAnchor(const Ref<GameObject>& root, std::string_view name) {
  const Ref<GameObject> found = CommonUtils::FindChildByName(root, name, true);
  return found ? found->transform() : nullptr;
}

bool IsEmptyValue(const std::string& id, const std::string& none) {
  return id.empty() || id == none || id == "0";
}

}  // namespace

QUENZO_REGISTER(CharacterPreview);

void CharacterPreview::Describe(Schema<CharacterPreview>& schema) {
  schema.Required("body", &CharacterPreview::body).Field("companionSpot", &CharacterPreview::companionSpot);
}

void CharacterPreview::Awake() {
  FindAnchors();
}

void CharacterPreview::FindAnchors() {
  slot2Anchor = FindAnchor(body, "slot2Anchor");
  capeAnchor = FindAnchor(body, "capeAnchor");
  slot4Anchor = FindAnchor(body, "slot4Anchor");
  extraSlotAnchor = FindAnchor(body, "extraSlotAnchor");
  weaponAnchor = FindAnchor(body, "weaponAnchor");
  defaultMountA = FindAnchor(body, "defaultMountA");
  defaultMountB = FindAnchor(body, "defaultMountB");
  // A pair of boots stands on the figure's origin.
  slot3Anchor = body->transform();
}

Ref<GameObject> CharacterPreview::Place(const std::string& path, const Ref<Transform>& anchor, Vector3 localPosition) {
  if (!anchor) return nullptr;
  const Ref<GameObject> prefab = Resources::Load<GameObject>(path);
  if (!prefab) {
    Log::Warning("The preview has no model \"{}\"", path);
    return nullptr;
  }
  const Ref<GameObject> copy = Instantiate(prefab, anchor);
  copy->transform()->set_localPosition(localPosition);
  copy->transform()->set_localRotation(Quaternion::identity);
  copy->transform()->set_localScale(Vector3::one);
  copy->SetLayerRecursively(gameObject()->layer());
  return copy;
}

void CharacterPreview::Clear(Slot slot) {
  for (const Ref<GameObject>& worn : wornObjects[static_cast<int>(slot)]) {
    if (!worn) continue;
    worn->transform()->SetParent(nullptr);
    Destroy(worn);
  }
  wornObjects[static_cast<int>(slot)].clear();
}

bool CharacterPreview::IsWorn(const Ref<GameObject>& object) const {
  for (const auto& worn : wornObjects) {
    for (const Ref<GameObject>& root : worn) {
      if (root && object->transform()->IsChildOf(root->transform())) return true;
    }
  }
  return false;
}

void CharacterPreview::Keep(Slot slot, const Ref<GameObject>& worn) {
  if (worn) wornObjects[static_cast<int>(slot)].push_back(worn);
}

void CharacterPreview::SetSlot2Item(const std::string& id) {
  const std::string shown =
      IsEmptyValue(id, StorageKeys::get_WornSlot2EmptyValue()) ? StorageKeys::get_WornSlot2EmptyValue() : id;
  if (shown == slot2Id && !wornObjects[static_cast<int>(Slot::Hat)].empty()) return;
  slot2Id = shown;
  ClearSlot2();
  if (slot2Id == StorageKeys::get_WornSlot2EmptyValue()) return;
  Keep(Slot::Hat, Place(Wardrobe::ModelFolder(ItemCategory::kHat) + slot2Id, slot2Anchor, Vector3::zero));
}

void CharacterPreview::SetCape(const std::string& id, Ref<Texture2D> texture) {
  const std::string shown =
      IsEmptyValue(id, StorageKeys::get_CapeSlotEmptyValue()) ? StorageKeys::get_CapeSlotEmptyValue() : id;
  if (shown == capeId && texture == capeTexture && !wornObjects[static_cast<int>(Slot::Cape)].empty()) return;
  capeId = shown;
  capeTexture = texture;
  ClearCape();
  if (capeId == StorageKeys::get_CapeSlotEmptyValue()) return;
  const Ref<GameObject> cape = Place(Wardrobe::ModelFolder(ItemCategory::kCape) + capeId, capeAnchor, kCapeOffset);
  if (!cape) return;
  Keep(Slot::Cape, cape);
  if (!texture) return;
  for (const Ref<Renderer>& renderer : cape->GetComponentsInChildren<Renderer>(true)) {
    renderer->material()->mainTexture = texture;
  }
}

void CharacterPreview::SetSlot3Item(const std::string& id) {
  const std::string shown =
      IsEmptyValue(id, StorageKeys::get_WornSlot3EmptyValue()) ? StorageKeys::get_WornSlot3EmptyValue() : id;
  if (shown == slot3Id && !wornObjects[static_cast<int>(Slot::Boots)].empty()) return;
  slot3Id = shown;
  ClearSlot3();
  if (slot3Id == StorageKeys::get_WornSlot3EmptyValue()) return;
  Keep(Slot::Boots, Place(Wardrobe::ModelFolder(ItemCategory::kBoots) + slot3Id, slot3Anchor, Vector3::zero));
}

void CharacterPreview::SetSlot4Item(const std::string& id) {
  const std::string shown =
      IsEmptyValue(id, StorageKeys::get_WornSlot4EmptyValue()) ? StorageKeys::get_WornSlot4EmptyValue() : id;
  if (shown == slot4Id && !wornObjects[static_cast<int>(Slot::Armour)].empty()) return;
  ClearSlot4();
  slot4Id = shown;
  if (slot4Id == StorageKeys::get_WornSlot4EmptyValue()) return;
  const Ref<GameObject> armour =
      Place(Wardrobe::ModelFolder(ItemCategory::kArmour) + slot4Id, slot4Anchor, Vector3::zero);
  if (!armour) return;
  Keep(Slot::Armour, armour);
  // The shoulder pieces move onto the arms.
  const Ref<Slot4Parts> parts = armour->GetComponentInChildren<Slot4Parts>();
  if (!parts) return;
  auto mount = [this](const Ref<Transform>& part, const Ref<Transform>& onto) {
    if (!part || !onto) return;
    part->SetParent(onto, false);
    part->set_localPosition(Vector3::zero);
    part->set_localRotation(Quaternion::identity);
    part->set_localScale(Vector3::one);
    Keep(Slot::Armour, part->gameObject());
  };
  mount(parts->partA, defaultMountA);
  mount(parts->partB, defaultMountB);
}

void CharacterPreview::SetExtraSlotItem(const std::string& id) {
  const std::string shown =
      IsEmptyValue(id, StorageKeys::get_WornSlot5EmptyValue()) ? StorageKeys::get_WornSlot5EmptyValue() : id;
  if (shown == extraSlotId && !wornObjects[static_cast<int>(Slot::Mask)].empty()) return;
  extraSlotId = shown;
  ClearExtraSlot();
  if (extraSlotId == StorageKeys::get_WornSlot5EmptyValue()) return;
  Keep(Slot::Mask, Place(Wardrobe::ModelFolder(ItemCategory::kMask) + extraSlotId, extraSlotAnchor, Vector3::zero));
}

// A weapon's model brings its own arms, so the figure's hang out of sight while it holds one.
void CharacterPreview::SetWeapon(const std::string& tag) {
  if (tag == weaponTag && (tag.empty() || !wornObjects[static_cast<int>(Slot::Weapon)].empty())) return;
  weaponTag = tag;
  Clear(Slot::Weapon);
  const ItemRecord* record = tag.empty() ? nullptr : ItemRegistry::GetByTag(tag);
  const Ref<GameObject> weapon =
      record ? Place(ItemManager::BuildResourcePath(record->PrefabName + kModelSuffix), weaponAnchor, Vector3::zero)
             : nullptr;
  Keep(Slot::Weapon, weapon);
  ShowArms(!weapon);
}

void CharacterPreview::ShowArms(bool shown) {
  for (const char* side : {"rightArm", "leftArm"}) {
    const Ref<GameObject> arm = CommonUtils::FindChildByName(body, side, true);
    if (!arm) continue;
    for (int index = 0; index < arm->transform()->childCount(); ++index) {
      const Ref<GameObject> part = arm->transform()->GetChild(index)->gameObject();
      if (part->name().find("Mount") == std::string::npos) part->SetActive(shown);
    }
  }
}

void CharacterPreview::SetPet(const std::string& id) {
  if (id == petId && (id.empty() || !wornObjects[static_cast<int>(Slot::Pet)].empty())) return;
  petId = id;
  Clear(Slot::Pet);
  if (id.empty() || !companionSpot) return;
  if (const Ref<GameObject> pet = Place(DefinitionCollection::GetPrefabPath(id), companionSpot, Vector3::zero)) {
    Keep(Slot::Pet, pet);
    for (const Ref<MonoBehaviour>& script : pet->GetComponentsInChildren<MonoBehaviour>(true))
      script->set_enabled(false);
    // A figure in a menu carries no name plate over its companion.
    if (const Ref<GameObject> plate = CommonUtils::FindChildByName(pet, kPetNameplate, true)) plate->SetActive(false);
  }
}

void CharacterPreview::ApplySkinTexture(Ref<Texture2D> texture) {
  if (!texture || texture == skinTexture) return;
  skinTexture = texture;
  for (const Ref<Renderer>& renderer : body->GetComponentsInChildren<Renderer>(true)) {
    if (IsWorn(renderer->gameObject())) continue;
    renderer->material()->mainTexture = texture;
  }
}

void CharacterPreview::PlayIdle() {
  if (const Ref<Animation> animation = body->GetComponent<Animation>()) animation->Play(kIdleClip);
}

void CharacterPreview::DressAsLocalPlayer() {
  SetSlot2Item(Storage::GetString(StorageKeys::get_WornSlot2Key()));
  const std::string cape = Storage::GetString(StorageKeys::get_CapeSlotKey());
  // Only the painted cape wears the painting.
  SetCape(cape, cape == WearTags::CustomCapeTag ? SkinsStore::customCapeTexture : nullptr);
  SetSlot3Item(Storage::GetString(StorageKeys::get_WornSlot3Key()));
  SetSlot4Item(Storage::GetString(StorageKeys::get_WornSlot4Key()));
  SetExtraSlotItem(Storage::GetString(StorageKeys::get_WornSlot5Key()));
  ApplyLocalPlayerSkin();
  SetPet(DefinitionCollection::GetSavedSelection());
}

std::vector<Ref<Transform>> CharacterPreview::get_WornSlotHolders() const {
  std::vector<Ref<Transform>> holders{capeAnchor, slot2Anchor, slot4Anchor};
  // The boots stand on the figure's origin, so they are their own holders.
  for (const Ref<GameObject>& boots : wornObjects[static_cast<int>(Slot::Boots)]) {
    if (boots) holders.push_back(boots->transform());
  }
  return holders;
}

void CharacterPreview::ApplyLocalPlayerSkin() {
  // An unknown skin shows the default one rather than none.
  Ref<Texture2D> skin = SkinsStore::selectedSkinTexture;
  if (!skin) {
    const auto fallback = SkinsStore::skinTextures.find(SkinsStore::DefaultSkinId);
    if (fallback != SkinsStore::skinTextures.end()) skin = fallback->second;
  }
  ApplySkinTexture(skin);
}

}  // namespace quenzo
