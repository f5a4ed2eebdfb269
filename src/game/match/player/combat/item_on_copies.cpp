// The item in hand of a copy, as its owner tells it.
#include <algorithm>
#include <cctype>

#include "engine/navigation/ground.h"
#include "engine/net/network_view.h"
#include "engine/render/camera.h"
#include "game/core/definitions/global_definitions.h"
#include "game/core/util/common_utils.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/registry/item_record.h"
#include "game/items/registry/item_registry.h"
#include "game/items/weapons/item_model_data.h"
#include "game/items/weapons/item_prefab.h"
#include "game/match/hud/match_hud.h"
#include "game/match/player/player_controller.h"
#include "game/match/player/player_mounts.h"
#include "game/match/player/player_skin.h"
#include "game/match/player/player_support.h"
#include "game/progression/skins/item_skin.h"
#include "game/progression/skins/item_skin_catalogue.h"
#include "game/startup/asset_loader.h"

namespace quenzo {

using namespace player_support;

namespace {

// Rebuilds the item in a player's hand on devices that do not control him, from three strings his
// owner sends. SetWeaponModelRpc resolves a tag to a prefab through FindShownItem, and
// ShowItemOnCopy swaps the old instance for a new one and points currentItemObject,
// currentItemPrefab and muzzleFlashPoint at it. The skin comes last because it is applied to the
// new currentItemObject. When no tag resolves, the former item stays in hand.
constexpr int kHighestLoadedTier = 100;

// The name becomes part of a load path, so separators and dots are refused: "laser_2" passes,
// "../laser" and an empty name do not. The lambda takes unsigned char because std::isalnum is
// undefined for negative values, which a plain char can hold.
bool IsPlainName(std::string_view name) {
  return !name.empty() && std::ranges::all_of(name, [](unsigned char c) { return std::isalnum(c) || c == '_'; });
}

// The name is a peer's, so it must be that of a registered weapon or of a file among the special items.
Ref<ItemPrefab> FindShownItem(const std::string& name) {
  if (!IsPlainName(name)) return nullptr;
  const bool isWeapon = ItemRegistry::GetByPrefabName(name);
  const std::string folder =
      isWeapon ? GlobalDefinitions::get_ItemResourceFolder() : GlobalDefinitions::ItemPrefabFolder;
  const Ref<GameObject> prefab = Resources::Load<GameObject>(folder + name);
  const Ref<ItemPrefab> item = prefab ? prefab->GetComponent<ItemPrefab>() : nullptr;
  // A missing prefab, a prefab without ItemPrefab and a tier above the limit all end as null: tier
  // 100 is shown, 101 is not.
  return item && item->requiredTier <= kHighestLoadedTier ? item : nullptr;
}

// Chooses the folder by the same registry test as FindShownItem, so prefab and companion asset are
// sought in the same place.
Ref<GameObject> CompanionOf(const std::string& name) {
  const bool isWeapon = ItemRegistry::GetByPrefabName(name);
  const std::string folder =
      isWeapon ? GlobalDefinitions::get_ItemResourceFolder() : GlobalDefinitions::ItemPrefabFolder;
  return AssetLoader::Get(folder + name + GlobalDefinitions::get_ItemResourceSuffix()).get_Asset();
}

}  // namespace

void PlayerController::SetWeaponModelRpc(std::string tag, std::string fallbackTag, std::string skinId) {
  if (!IsCalledByOwner() || IsLocalAuthority()) return;
  itemAnimationLooping = false;
  if (chargeActive) StopRepeatFire();

  // A restricted tag is passed over only if a fallback came with it; with an empty fallbackTag the
  // tag itself is still tried.
  const bool isRetired = !fallbackTag.empty() && ItemManager::GetRestrictedPrefabNames().contains(tag);
  Ref<ItemPrefab> item = isRetired ? nullptr : FindShownItem(tag);
  if (!item) item = FindShownItem(fallbackTag);
  if (item) ShowItemOnCopy(item);

  RefreshItemFactors();
  const ItemSkin* itemSkin = ItemSkinCatalogue::FindById(skinId);
  if (itemSkin && currentItemObject) ItemSkin::ApplyTo(*itemSkin, currentItemObject);
}

void PlayerController::ShowItemOnCopy(const Ref<ItemPrefab>& prefab) {
  const std::string itemName = CommonUtils::GetCleanName(prefab);
  // A special item that is not in the registry leaves heldItemTag as it was.
  if (const ItemRecord* record = ItemRegistry::GetByPrefabName(itemName)) heldItemTag = record->Tag;
  // Every child of this transform goes, so nothing that must outlast a change of item may be
  // parented here.
  for (const Ref<Transform>& previous : transform()->children())
    Destroy(previous->gameObject());

  currentItemObject = Instantiate(prefab->gameObject(), Vector3::zero, Quaternion::identity);
  currentItemPrefab = currentItemObject->GetComponent<ItemPrefab>();
  currentItemPrefab->AttachData(CompanionOf(itemName));
  currentItemObject->transform()->SetParent(transform(), false);
  // A mounted player's item is created all the same, but stays hidden.
  currentItemObject->SetActive(!mounts->mounted);
  muzzleFlashPoint = currentItemPrefab->firstModelChild;

  SetHumming(currentItemPrefab, true);
  if (sceneIsPeaceful) SetOverrideVisible(!mounts->riding);
  skin->Wear(skin->texture);
}

// The effect is looked up once, before the wait, so the object hidden after a second is the one
// that was shown, even if the item in hand has changed meanwhile.
Routine PlayerController::ShowItemEffectObject() {
  const Ref<ItemModelData> model = currentItemPrefab ? currentItemPrefab->get_Data() : nullptr;
  const Ref<GameObject> effect = model ? model->effectObject : nullptr;
  Show(effect, true);
  co_await WaitForSeconds(1);
  Show(effect, false);
}

}  // namespace quenzo
