/*
 * Reads weapon prefabs and builds from them the weapons a set offers, the owned weapons and the
 * loadout. Prefabs are kept in prefabsByRecord, one place per usable registry record; they are
 * gathered into allLoadedPrefabs and filtered into loadedPrefabs for the current set. A full load
 * then adds the free weapons, the owned ones, and last the loadout, which picks from them. The
 * first load may read only what the set hands out free, leaving the rest to be read behind the
 * game over several frames or at once when needed.
 */
#include <functional>

#include "engine/base/clock.h"
#include "engine/base/guard.h"
#include "engine/base/text.h"
#include "game/core/definitions/match_type.h"
#include "game/core/definitions/mode_flags.h"
#include "game/items/gadgets/upgrade_catalogue.h"
#include "game/items/inventory/chain_ownership.h"
#include "game/items/inventory/inventory_helpers.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/inventory/item_resources.h"
#include "game/items/inventory/loadout_texts.h"
#include "game/items/registry/item_registry.h"
#include "game/items/registry/item_tag_table.h"
#include "game/items/registry/upgrade_chains.h"
#include "game/items/weapons/item_prefab.h"
#include "game/items/weapons/weapon_names.h"
#include "game/scene/props/networked_crate.h"
#include "game/storage/storage.h"

namespace quenzo {
namespace {

// Counts prefabs actually read: with 25 to read, the routine yields after the 10th and the 20th.
constexpr size_t kPrefabsPerFrame = 10;

// Runs however a routine ends: at its last line, by an exception, or by being stopped.
class AtExit {
 public:
  explicit AtExit(std::function<void()> lastAction) : action(std::move(lastAction)) {}
  // A copy would run the action a second time, for example lowering pendingLoads twice for one
  // load.
  AtExit(const AtExit&) = delete;
  AtExit& operator=(const AtExit&) = delete;
  // The action must not throw: an exception leaving a destructor ends the program.
  ~AtExit() { action(); }

 private:
  std::function<void()> action;
};

// The weapons' records that name a prefab, in the registry's order.
std::vector<const ItemRecord*> RecordsWithPrefabs() {
  // A record's position here is its index in prefabsByRecord, so the filter below has to give the
  // same list on each call for the two to stay matched.
  std::vector<const ItemRecord*> found;
  for (const ItemRecord& record : ItemRegistry::get_Records()) {
    if (!record.Withheld && !record.PrefabName.empty()) found.push_back(&record);
  }
  return found;
}

bool IsTagOwned(const std::string& tag) {
  const ItemRecord* record = ItemRegistry::GetByTag(tag);
  // Comes before the check of the storage key, so that a weapon with only an alternative key
  // counts as not owned without an error line.
  if (record && record->IsAltOnly()) return false;
  if (!record || record->StorageKey.empty()) {
    Log::Error("The weapon \"{}\" has no owned flag", tag);
    return false;
  }
  return Storage::GetInt(record->StorageKey, true) > 0;
}

// Whether the kind of match lets the weapon appear at all.
bool CanAppearInMatch(const Ref<ItemPrefab>& item) {
  if (!MatchType::IsMultiplayer) return true;
  if (!ModeFlags::isLastStanding) return !item->excludedFromSavedLoadout;
  // Relies on names made of the prefix and a number: the prefix followed by 12 gives 12, which is
  // then compared with the default melee weapon and the crates' loot.
  const int number = Parse<int>(Text::Replace(item->name(), WeaponNames::kPrefabPrefix, ""));
  return number == ItemTagTable::kDefaultMelee || inventory::Contains(NetworkedCrate::lootIds(), number);
}

}  // namespace

// Runs the same routine within the call, with ownership refreshed, so the lists are ready on
// return.
void ItemManager::LoadItemsNow(int setId) {
  LoadItemsRoutine(setId, true).RunToEnd();
}

Routine ItemManager::LoadItemsRoutine(int setId, bool refreshOwnership) {
  if (isLoading) Log::Warning("Items are being loaded already");
  isLoading = true;
  const AtExit closing([this] { isLoading = false; });

  // Without refreshOwnership the right side is not run and the flag stays false, so the hub gets
  // no report at the end either.
  const bool anyEquippedChanged = refreshOwnership && RefreshOwnership();
  ChainOwnership::RepairGrantedMembers();
  UpgradeCatalogue::ClampCurrentLevels();
  currentKeyId = setId;

  const bool hasFixedLoadout = MatchType::IsMultiplayer && ModeFlags::isLastStanding;
  // In last player standing nothing is selected here, and loadedPrefabs keeps what it held.
  if (!ModeFlags::isLastStanding) co_await SelectSetItemsRoutine(setId);
  co_await NextFrame();
  co_await MigrationsRoutine();

  // Has to come before the owned weapons are added, because it empties ownedWeapons first.
  AddFreeWeapons(setId);
  co_await NextFrame();
  if (!hasFixedLoadout && !inventory::IsInTrainingLevel()) {
    Guard(this, "adding the owned chain members", [this] { AddOwnedChainMembers(); });
    co_await NextFrame();
    Guard(this, "adding the other owned weapons", [this] { AddOwnedUnchainedWeapons(); });
    co_await NextFrame();
  }

  // Comes after all additions: a name in the loadout text is looked up in ownedWeapons and passed
  // over if it is not there.
  RebuildLoadout(setId);
  RebuildCategoryPrefabs(setId);
  RebuildMenuFilters();
  // Each weapon put into the loadout moves this index to itself, so it is set back to the first
  // slot once the loadout is complete.
  currentWeaponIndex = 0;
  if (anyEquippedChanged) ReportLoadoutToHub();
}

void ItemManager::SelectSetItemsNow(int setId) {
  SelectSetItemsRoutine(setId).RunToEnd();
}

Routine ItemManager::SelectSetItemsRoutine(int setId) {
  // A count rather than a flag, so that when two selections overlap the first to end does not hide
  // the other.
  ++pendingLoads;
  const AtExit closing([this] { --pendingLoads; });
  // The exchange runs first and clears the flag even if prefabs are already loaded, so the short
  // first load is not tried again by a later call.
  if (std::exchange(firstLoadLeavesTheRest, false) && allLoadedPrefabs.empty()) {
    co_await LoadFirstPrefabs(setId);
  } else if (restLeftUnread) {
    // Behind a loading screen: the level opens as soon as it would have with every weapon read at start-up.
    CompleteLoading();
  } else if (allLoadedPrefabs.empty()) {
    co_await LoadAllPrefabs();
  }
  // Done whichever branch ran. When everything was read before, no branch runs and a change of set
  // costs only this filtering.
  loadedPrefabs = SelectedFor(setId);
}

ItemManager::Prefabs ItemManager::SelectedFor(int setId) const {
  Prefabs selected;
  for (const Ref<ItemPrefab>& item : allLoadedPrefabs) {
    if (item->IsAllowedInMode(setId) && CanAppearInMatch(item)) selected.push_back(item->gameObject());
  }
  return selected;
}

void ItemManager::LoadPrefabAt(size_t index, const ItemRecord& record) {
  const Ref<ItemPrefab> item = Resources::Load<ItemPrefab>(ItemResources::BuildResourcePath(record.PrefabName));
  if (!item) Log::Error("The weapon prefab {} is missing", record.PrefabName);
  // A missing prefab is stored as a null reference, which differs from an empty place: the empty
  // place means not read yet, the null means read without success, and is not tried again.
  prefabsByRecord.at(index) = item;
}

void ItemManager::GatherLoadedPrefabs() {
  std::vector<Ref<ItemPrefab>> items;
  restLeftUnread = false;
  // With one prefab read, one missing and one unread, the list gets a single item and
  // restLeftUnread becomes true.
  for (const std::optional<Ref<ItemPrefab>>& item : prefabsByRecord) {
    if (!item) restLeftUnread = true;
    if (item && *item) items.push_back(*item);
  }
  allLoadedPrefabs = std::move(items);
}

Routine ItemManager::LoadAllPrefabs() {
  const std::vector<const ItemRecord*> records = RecordsWithPrefabs();
  // Places filled earlier are kept while the number of records is unchanged, and the loop passes
  // over them.
  if (prefabsByRecord.size() != records.size()) prefabsByRecord.assign(records.size(), std::nullopt);
  size_t read = 0;
  for (size_t index = 0; index < records.size(); ++index) {
    if (prefabsByRecord[index]) continue;
    LoadPrefabAt(index, *records[index]);
    if (++read % kPrefabsPerFrame == 0) co_await NextFrame();
  }
  GatherLoadedPrefabs();
}

// The set's free weapons: the loadout and the owned weapons are read by their tags whatever is loaded here.
Routine ItemManager::LoadFirstPrefabs(int setId) {
  const std::vector<const ItemRecord*> records = RecordsWithPrefabs();
  prefabsByRecord.assign(records.size(), std::nullopt);
  const std::vector<std::string> collected = LoadoutTexts::GetCollectedItems();
  size_t read = 0;
  for (size_t index = 0; index < records.size(); ++index) {
    // Skipped records keep an empty place, which makes GatherLoadedPrefabs set restLeftUnread.
    if (!MayBeInLoadSet(records[index]->PrefabName, records[index]->Tag, collected, setId)) continue;
    LoadPrefabAt(index, *records[index]);
    if (++read % kPrefabsPerFrame == 0) co_await NextFrame();
  }
  GatherLoadedPrefabs();
}

// Reads all that is left without yielding, so the calling frame bears the whole cost. Does nothing
// once all places are filled.
void ItemManager::CompleteLoading() {
  if (!restLeftUnread) return;
  const std::vector<const ItemRecord*> records = RecordsWithPrefabs();
  for (size_t index = 0; index < prefabsByRecord.size(); ++index) {
    if (!prefabsByRecord[index]) LoadPrefabAt(index, *records.at(index));
  }
  GatherLoadedPrefabs();
  ListRestOfWeapons();
}

void ItemManager::LoadRemainingPrefabsBehind() {
  // The second condition keeps two routines from reading the same places side by side.
  if (restLeftUnread && !loadingBehind) StartCoroutine(&ItemManager::LoadRemainingRoutine);
}

Routine ItemManager::LoadRemainingRoutine() {
  loadingBehind = true;
  const AtExit closing([this] { loadingBehind = false; });
  const std::vector<const ItemRecord*> records = RecordsWithPrefabs();
  double frameStart = Clock::ThreadMilliseconds();
  for (size_t index = 0; index < prefabsByRecord.size(); ++index) {
    // Something that needed them all may have read them meanwhile.
    if (!restLeftUnread) co_return;
    if (prefabsByRecord[index]) continue;
    LoadPrefabAt(index, *records.at(index));
    // Tested after a prefab is read, so each pass makes progress even if one prefab exceeds the
    // budget. Were the budget 4 ms and each prefab 3 ms, the second would bring the pass to 6 ms
    // and it would yield.
    if (Clock::ThreadMilliseconds() - frameStart >= kBehindMilliseconds) {
      co_await NextFrame();
      frameStart = Clock::ThreadMilliseconds();
    }
  }
  // The last wait may have followed the last prefab, and CompleteLoading may have run during it.
  // Without this check the rest would be listed and announced twice.
  if (!restLeftUnread) co_return;
  GatherLoadedPrefabs();
  ListRestOfWeapons();
}

// The set in force is listed again with every weapon, as its load would have listed it; a load under way lists them
// itself.
void ItemManager::ListRestOfWeapons() {
  if (!isLoading) {
    loadedPrefabs = SelectedFor(currentKeyId);
    RebuildCategoryPrefabs(currentKeyId);
    RebuildMenuFilters();
  }
  // Raised during a load too, when that load has yet to rebuild its own lists.
  restOfWeaponsListed.Raise();
}

void ItemManager::AddFreeWeapons(int setId) {
  ownedWeapons.clear();
  currentWeaponIndex = 0;
  const std::vector<std::string> collected = LoadoutTexts::GetCollectedItems();
  // Walks only the prefabs selected for the set, so a weapon the set does not allow is not handed
  // out free.
  for (const Ref<GameObject>& prefab : loadedPrefabs) {
    if (IsPrefabInLoadSet(prefab, collected, setId)) ownedWeapons.push_back(NewEntry(prefab));
  }
}

void ItemManager::AddOwnedChainMembers() {
  for (const Tags& chain : UpgradeChains::chains()) {
    // Searches from the end, so the last owned member wins: in a chain A, B, C with A and B owned,
    // only B is added. A trial counts only when no member is owned, and only for the first member.
    const auto best = std::find_if(chain.rbegin(), chain.rend(), IsTagOwned);
    if (best != chain.rend()) {
      AddOwnedWeaponByTag(*best);
    } else if (!chain.empty() && IsOnTrial(chain.front())) {
      AddOwnedWeaponByTag(chain.front());
    }
  }
}

void ItemManager::AddOwnedUnchainedWeapons() {
  for (const std::string& tag : ItemRegistry::GetSelectedTags(false)) {
    // Chain members are left out because AddOwnedChainMembers has already chosen one for each
    // chain; adding them here would bring back the lower ones.
    if (!UpgradeChains::FindUpgradeChain(tag) && (IsTagOwned(tag) || IsOnTrial(tag))) AddOwnedWeaponByTag(tag);
  }
}

// Empties the lists before unloading, so that their references no longer keep assets in use.
// prefabsByRecord and allLoadedPrefabs stay filled, so the next selection need not read again.
void ItemManager::ResetLoadedState() {
  startupPrefabs.clear();
  weaponSlots.clear();
  ownedWeapons.clear();
  loadedPrefabs.clear();
  Resources::UnloadUnusedAssets();
}

}  // namespace quenzo
