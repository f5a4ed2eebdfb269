/*
 * Turns weapon names and tags into resource paths, loads what lies there, and leads from a weapon
 * object back to its tag through the registry. The three ways to load a weapon's companion asset
 * share one path builder, so they ask for the same path. Two further helpers place a beam effect
 * and switch an object's first child.
 */
#include "game/items/inventory/item_resources.h"

#include "engine/render/effects/line_renderer.h"
#include "game/core/definitions/resource_paths.h"
#include "game/core/platform/device_class.h"
#include "game/core/util/common_utils.h"
#include "game/items/registry/item_registry.h"
#include "game/items/weapons/item_prefab.h"
#include "game/scene/effects/model_catalogue.h"
#include "game/startup/asset_loader.h"

namespace quenzo {
namespace {

constexpr char kBeamFolder[] = "effects/beams/";

std::string CompanionPath(const std::string& prefabName) {
  // The suffix follows the name with no separator: folder "f/", name "n" and suffix "_s" give
  // "f/n_s".
  return ItemResources::BuildResourcePath(prefabName) + ResourcePaths::get_ItemResourceSuffix();
}

}  // namespace

std::string ItemResources::BuildResourcePath(const std::string& prefabName) {
  return ResourcePaths::get_ItemResourceFolder() + prefabName;
}

Ref<GameObject> ItemResources::FindItemPrefabByTag(const std::string& tag) {
  const ItemRecord* record = ItemRegistry::GetByTag(tag);
  // A record without a prefab name is treated like an unknown tag: an error line and null.
  if (!record || record->PrefabName.empty()) {
    Log::Error("There is no weapon \"{}\"", tag);
    return nullptr;
  }
  const Ref<GameObject> prefab = Resources::Load<GameObject>(BuildResourcePath(record->PrefabName));
  if (!prefab) Log::Error("The prefab of the weapon \"{}\" is missing", tag);
  return prefab;
}

Ref<GameObject> ItemResources::LoadItemResource(const std::string& prefabName) {
  return Resources::Load<GameObject>(CompanionPath(prefabName));
}

Ref<GameObject> ItemResources::LoadItemAsset(const Ref<GameObject>& prefab) {
  // The name is used as it stands, while TagOf cleans it first, so pass the prefab itself and not
  // a renamed copy.
  return AssetLoader::Get(CompanionPath(prefab->name())).get_Asset();
}

ResourceRequest<GameObject> ItemResources::StartItemAssetLoad(const std::string& prefabName) {
  return Resources::LoadAsync<GameObject>(CompanionPath(prefabName));
}

// The result refers to the registry's own record. An unknown weapon throws here, where
// FindItemPrefabByTag returns null.
const std::string& ItemResources::TagOf(const Ref<Object>& weapon) {
  const std::string prefabName = CommonUtils::GetCleanName(weapon);
  const ItemRecord* record = ItemRegistry::GetByPrefabName(prefabName);
  if (!record) throw KeyNotFound("The registry has no weapon named \"" + prefabName + "\"");
  return record->Tag;
}

void ItemResources::UnloadIfWeakDevice() {
  if (DeviceClass::get_IsWeakDevice()) Resources::UnloadUnusedAssets();
}

Ref<GameObject> ItemResources::SpawnBeamEffect(const std::string& name, Vector3 position, Vector3 direction,
                                               float length) {
  const Ref<GameObject> effect = ModelCatalogue::LoadModel(kBeamFolder + name);
  if (!effect) return nullptr;
  const Ref<Transform> root = effect->transform();
  // A length of 5 puts point 1 at (0, 0, 5), on the z axis that LookRotation turns towards
  // `direction`. An effect without children is still placed, but its length is not set.
  if (root->childCount() > 0) root->GetChild(0)->GetComponent<LineRenderer>()->SetPosition(1, {0, 0, length});
  root->set_position(position);
  root->set_rotation(Quaternion::LookRotation(direction));
  return effect;
}

void ItemResources::SetFirstChildActive(const Ref<GameObject>& object, bool active) {
  // GetChild(0) needs a child, so a null or childless object is left alone.
  if (!object || object->transform()->childCount() == 0) return;
  CommonUtils::SetActiveIfChanged(object->transform()->GetChild(0)->gameObject(), active);
}

}  // namespace quenzo
