/*
 * Records that a weapon has been acquired and, when the item manager loads synchronously, hands it
 * the prefab at once. GrantItemByTag checks the registry and the stored flag and goes on to
 * AddAcquiredWeapon, which starts from a prefab name and checks no flag. The tier is stored under
 * the prefab name, but the flag under the tag.
 */
#include "game/items/inventory/weapon_grants.h"

#include "engine/base/guard.h"
#include "game/items/inventory/inventory_helpers.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/registry/item_record.h"
#include "game/items/registry/item_registry.h"
#include "game/menus/armoury/armoury_visibility.h"
#include "game/menus/armoury/lobby_hub.h"
#include "game/progression/levels/experience_controller.h"
#include "game/storage/storage.h"

namespace quenzo {

void WeaponGrants::GrantItemByTag(const std::string& tag) {
  const ItemRecord* record = ItemRegistry::GetByTag(tag);
  if (!record || record->PrefabName.empty()) {
    Log::Error("There is no weapon \"{}\" to grant", tag);
  } else if (Storage::GetInt(tag, true) > 0) {
    Log::Error("The weapon \"{}\" has been granted already", tag);
  } else {
    // The test above reads this flag, so a reward that is given twice is acquired once.
    Storage::SetInt(tag, 1, true);
    AddAcquiredWeapon(record->PrefabName);
  }
}

void WeaponGrants::AddAcquiredWeapon(const std::string& prefabName) {
  if (prefabName.empty()) {
    Log::Error("The acquired weapon has no name");
    return;
  }
  // Outside the condition below, so that the tier is recorded even when there is no item manager.
  RecordAcquisitionTier(prefabName);
  const Ref<ItemManager> items = ItemManager::sharedManager;
  if (items && items->get_LoadSynchronously()) {
    Guard(nullptr, "acquiring a weapon", [&] {
      // The prefab is looked for among the loaded ones, so the loading has to be completed first.
      // If none bears the name, nothing is acquired here.
      items->CompleteLoading();
      const auto isNamed = [&](const Ref<GameObject>& prefab) { return prefab->name() == prefabName; };
      const Ref<GameObject> prefab = inventory::FirstWhere(items->get_LoadedPrefabs(), isNamed);
      if (prefab) items->AcquireWeapon(prefab);
    });
  }
  if (ArmouryVisibility::IsLobbyShown()) LobbyHub::Instance->RefreshCategoryCells();
}

void WeaponGrants::RecordAcquisitionTier(const std::string& prefabName) {
  Storage::SetInt(kAcquisitionTierPrefix + prefabName, ExperienceController::GetCurrentTier());
}

void WeaponGrants::RecordAcquisitionTiers(const Tags& tags) {
  // A tag that has no record or no prefab is logged and passed over, and those after it still get
  // their tier.
  for (const std::string& tag : tags) {
    const ItemRecord* record = ItemRegistry::GetByTag(tag);
    if (!record) {
      Log::Warning("\"{}\" is no weapon, so it has no tier", tag);
    } else if (record->PrefabName.empty()) {
      Log::Error("The weapon \"{}\" has no prefab", tag);
    } else {
      RecordAcquisitionTier(record->PrefabName);
    }
  }
}

void WeaponGrants::RecordAcquisitionTiersSafe(const Tags& tags) {
  Guard(nullptr, "recording the tiers of acquired weapons", [&] { RecordAcquisitionTiers(tags); });
}

}  // namespace quenzo
