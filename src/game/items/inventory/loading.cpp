#include <functional>

#include "engine/base/guard.h"
#include "engine/base/text.h"
#include "game/core/definitions/global_definitions.h"
#include "game/items/gadgets/upgrade_catalogue.h"
#include "game/items/inventory/inventory_helpers.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/registry/item_registry.h"
#include "game/items/registry/item_tag_table.h"
#include "game/items/registry/upgrade_chains.h"
#include "game/items/weapons/item_prefab.h"
#include "game/items/weapons/weapon_names.h"
#include "game/scene/props/networked_crate.h"
#include "game/storage/storage.h"

namespace quenzo {
namespace {

constexpr size_t kPrefabsPerFrame = 10;

// Runs however a routine ends: at its last line, by an exception, or by being stopped.
class AtExit {
 public:
  explicit AtExit(std::function<void()> lastAction) : action(std::move(lastAction)) {}
  AtExit(const AtExit&) = delete;
  AtExit& operator=(const AtExit&) = delete;
  ~AtExit() { action(); }

 private:
  std::function<void()> action;
};

bool IsTagOwned(const std::string& tag) {
  const ItemRecord* record = ItemRegistry::GetByTag(tag);
  if (record && record->IsAltOnly()) return false;
  if (!record || record->StorageKey.empty()) {
    Log::Error("The weapon \"{}\" has no owned flag", tag);
    return false;
  }
  return Storage::GetInt(record->StorageKey, true) > 0;
}

// Whether the kind of match lets the weapon appear at all.
bool CanAppearInMatch(const Ref<ItemPrefab>& item) {
  if (!GlobalDefinitions::IsMultiplayer) return true;
  if (!GlobalDefinitions::isMode3) return !item->excludedFromSavedLoadout;
  const int number = Parse<int>(Text::Replace(item->name(), WeaponNames::kPrefabPrefix, ""));
  return number == ItemTagTable::kDefaultMelee || inventory::Contains(NetworkedCrate::lootIds(), number);
}

}  // namespace

void ItemManager::LoadItemsNow(int setId) {
  LoadItemsRoutine(setId, true).RunToEnd();
}

Routine ItemManager::LoadItemsRoutine(int setId, bool refreshOwnership) {
  if (isLoading) Log::Warning("Items are being loaded already");
  isLoading = true;
  const AtExit closing([this] { isLoading = false; });

  const bool anyEquippedChanged = refreshOwnership && RefreshOwnership();
  RepairGrantedMembers();
  UpgradeCatalogue::ClampCurrentLevels();
  currentKeyId = setId;

  const bool hasFixedLoadout = GlobalDefinitions::IsMultiplayer && GlobalDefinitions::isMode3;
  if (!GlobalDefinitions::isMode3) co_await SelectSetItemsRoutine(setId);
  co_await NextFrame();
  co_await MigrationsRoutine();

  AddFreeWeapons(setId);
  co_await NextFrame();
  if (!hasFixedLoadout && !inventory::IsInTrainingLevel()) {
    Guard(this, "adding the owned chain members", [this] { AddOwnedChainMembers(); });
    co_await NextFrame();
    Guard(this, "adding the other owned weapons", [this] { AddOwnedUnchainedWeapons(); });
    co_await NextFrame();
  }

  RebuildLoadout(setId);
  RebuildCategoryPrefabs(setId);
  RebuildMenuFilters();
  currentWeaponIndex = 0;
  if (anyEquippedChanged) ReportLoadoutToHub();
}

void ItemManager::SelectSetItemsNow(int setId) {
  SelectSetItemsRoutine(setId).RunToEnd();
}

Routine ItemManager::SelectSetItemsRoutine(int setId) {
  ++pendingLoads;
  const AtExit closing([this] { --pendingLoads; });
  if (allLoadedPrefabs.empty()) co_await LoadAllPrefabs();

  Prefabs selected;
  for (const Ref<ItemPrefab>& item : allLoadedPrefabs) {
    if (item->IsAllowedInMode(setId) && CanAppearInMatch(item)) selected.push_back(item->gameObject());
  }
  loadedPrefabs = std::move(selected);
}

Routine ItemManager::LoadAllPrefabs() {
  std::vector<Ref<ItemPrefab>> items;
  for (const ItemRecord& record : ItemRegistry::get_Records()) {
    if (record.FlagB || record.PrefabName.empty()) continue;
    const Ref<ItemPrefab> item = Resources::Load<ItemPrefab>(BuildResourcePath(record.PrefabName));
    if (!item) {
      Log::Error("The weapon prefab {} is missing", record.PrefabName);
      continue;
    }
    items.push_back(item);
    if (items.size() % kPrefabsPerFrame == 0) co_await NextFrame();
  }
  allLoadedPrefabs = std::move(items);
}

void ItemManager::AddFreeWeapons(int setId) {
  ownedWeapons.clear();
  currentWeaponIndex = 0;
  const std::vector<std::string> collected = GetCollectedItems();
  for (const Ref<GameObject>& prefab : loadedPrefabs) {
    if (IsPrefabInLoadSet(prefab, collected, setId)) ownedWeapons.push_back(NewEntry(prefab));
  }
}

void ItemManager::AddOwnedChainMembers() {
  for (const Tags& chain : UpgradeChains::chains()) {
    const auto best = std::find_if(chain.rbegin(), chain.rend(), IsTagOwned);
    if (best != chain.rend()) {
      AddOwnedWeaponByTag(*best);
    } else if (!chain.empty() && HasNestedFlag(chain.front())) {
      AddOwnedWeaponByTag(chain.front());
    }
  }
}

void ItemManager::AddOwnedUnchainedWeapons() {
  for (const std::string& tag : ItemRegistry::GetSelectedTags(false)) {
    if (!UpgradeChains::FindUpgradeChain(tag) && (IsTagOwned(tag) || HasNestedFlag(tag))) AddOwnedWeaponByTag(tag);
  }
}

void ItemManager::ResetLoadedState() {
  startupPrefabs.clear();
  weaponSlots.clear();
  ownedWeapons.clear();
  loadedPrefabs.clear();
  Resources::UnloadUnusedAssets();
}

}  // namespace quenzo
