/*
 * Loads the weapon prefabs, derives from them and from stored marks what the player owns, and
 * fills the loadout slots from stored texts. Start-up and every later change of set go through
 * LoadItemsRoutine, whose steps build on each other: prefabs, owned weapons, slots, menu lists.
 * The first load may leave prefabs unread, and restLeftUnread tells the later paths to complete
 * them, either at once or spread over frames. Purchases and pickups meet in AcquireWeapon, which
 * changes the same lists. The routines give way at each co_await, so other calls may change this
 * state in between.
 */
#include "game/items/inventory/item_manager.h"

#include <functional>

#include "engine/base/clock.h"
#include "engine/base/guard.h"
#include "engine/base/text.h"
#include "engine/device/application.h"
#include "engine/device/player_prefs.h"
#include "engine/device/store.h"
#include "game/core/definitions/connect_scene_names.h"
#include "game/core/definitions/item_storage_keys.h"
#include "game/core/definitions/player_options.h"
#include "game/core/definitions/preference_keys.h"
#include "game/core/definitions/rules/pickup_rules.h"
#include "game/core/flow/scene_loader.h"
#include "game/core/json/json.h"
#include "game/core/platform/build_edition.h"
#include "game/core/timing/timed_log_scope.h"
#include "game/core/util/common_utils.h"
#include "game/items/gadgets/upgrade_catalogue.h"
#include "game/items/inventory/chain_ownership.h"
#include "game/items/inventory/fixed_weapons.h"
#include "game/items/inventory/inventory_helpers.h"
#include "game/items/inventory/item_order_comparer.h"
#include "game/items/inventory/item_resources.h"
#include "game/items/inventory/load_set_membership.h"
#include "game/items/inventory/loadout_texts.h"
#include "game/items/inventory/ownership_refresh.h"
#include "game/items/inventory/profile_migrations.h"
#include "game/items/inventory/weapon_ammunition.h"
#include "game/items/inventory/weapon_trials.h"
#include "game/items/registry/item_registry.h"
#include "game/items/registry/item_tag_table.h"
#include "game/items/registry/upgrade_chains.h"
#include "game/items/weapons/item_prefab.h"
#include "game/items/weapons/weapon_names.h"
#include "game/match/player/held_item.h"
#include "game/match/player/player_controller.h"
#include "game/match/state/match_state.h"
#include "game/match/state/match_type.h"
#include "game/match/state/mode_flags.h"
#include "game/menus/armoury/armoury_visibility.h"
#include "game/menus/armoury/lobby_hub.h"
#include "game/scene/props/networked_crate.h"
#include "game/startup/training_state.h"
#include "game/storage/storage.h"

namespace quenzo {
namespace {

using inventory::Contains;

constexpr char kRememberedCategoriesKey[] = "loadout.selected";

// Last player standing hands out weapons of its own, so only what is chosen before such a match counts.
bool AreChoicesKept() {
  // Outside last player standing choices are always kept; within it, only those made in the two
  // connect scenes.
  if (!ModeFlags::Current().isLastStanding) return true;
  const std::string scene = SceneLoader::get_ActiveSceneName();
  return scene == ConnectSceneNames::kConnect || scene == ConnectSceneNames::kPeacefulConnect;
}

// Turns a category into an index in the slots, or -1. The two numbers are not interchangeable,
// because the slots are sorted and hold only the categories in use.
int SlotOfCategory(const ItemManager::Entries& slots, int category) {
  const auto found = std::ranges::find(slots, category,
                                       [](const ItemManager::Entry& slot) { return slot->get_Item()->weaponCategory; });
  return found == slots.end() ? -1 : static_cast<int>(found - slots.begin());
}

std::string LoadoutTextFor(int setId) {
  if (!MatchType::Current().IsMultiplayer) {
    // Only the training's own level hands out the starter set. Past it the player carries what the armoury equipped
    // for the campaign, so that the first levels are not fought with the pistol alone, also when he left the
    // training half-way.
    if (inventory::IsInTrainingLevel()) {
      return LoadoutTexts::DefaultLoadoutStarter();
    }
    return LoadoutTexts::ReadLoadoutText(MatchType::Current().InOfflineArena ? ItemStorageKeys::get_StandardLoadoutKey()
                                                                             : ItemStorageKeys::get_EquippedListKey());
  }
  if (ModeFlags::Current().isLastStanding) return LoadoutTexts::DefaultLoadoutFixed();
  if (!LoadoutTexts::loadoutSets().contains(setId)) {
    Log::Error("There is no loadout set {}", setId);
    // An empty text yields no names, so RebuildLoadout equips nothing from it.
    return {};
  }
  return LoadoutTexts::ReadLoadoutText(LoadoutTexts::loadoutSets().at(setId).storageKey);
}

// A loading routine gives up the frame after every tenth prefab it reads: 25 prefabs take two
// waits, after the 10th and the 20th.
constexpr size_t kPrefabsPerFrame = 10;

// Runs however a routine ends: at its last line, by an exception, or by being stopped.
class AtExit {
 public:
  explicit AtExit(std::function<void()> lastAction) : action(std::move(lastAction)) {}
  // A copy would run the last action a second time, and a counter such as pendingLoads would then
  // fall twice.
  AtExit(const AtExit&) = delete;
  AtExit& operator=(const AtExit&) = delete;
  ~AtExit() { action(); }

 private:
  std::function<void()> action;
};

// The weapons' records that name a prefab, in the registry's order.
std::vector<const ItemRecord*> RecordsWithPrefabs() {
  // prefabsByRecord is indexed by position in this list, so every call has to choose the same
  // records in the same order.
  std::vector<const ItemRecord*> found;
  for (const ItemRecord& record : ItemRegistry::get_Records()) {
    if (!record.Withheld && !record.PrefabName.empty()) found.push_back(&record);
  }
  return found;
}

bool IsTagOwned(const std::string& tag) {
  const ItemRecord* record = ItemRegistry::GetByTag(tag);
  // Alt-only weapons answer before the flag is looked for, so they do not log the error below.
  if (record && record->IsAltOnly()) return false;
  if (!record || record->StorageKey.empty()) {
    Log::Error("The weapon \"{}\" has no owned flag", tag);
    return false;
  }
  return Storage::GetInt(record->StorageKey, true) > 0;
}

// Whether the kind of match lets the weapon appear at all.
bool CanAppearInMatch(const Ref<ItemPrefab>& item) {
  if (!MatchType::Current().IsMultiplayer) return true;
  if (!ModeFlags::Current().isLastStanding) return !item->excludedFromSavedLoadout;
  // The prefab's name is the fixed prefix followed by its number. Only the default melee weapon
  // and the numbers found in crates may appear in last player standing.
  const int number = Parse<int>(Text::Replace(item->name(), WeaponNames::kPrefabPrefix, ""));
  return number == ItemTagTable::kDefaultMelee || inventory::Contains(NetworkedCrate::lootIds(), number);
}

// Asked when a weapon is about to be acquired; a weapon without a time limit is never turned away
// here.
bool IsBarredTimedItem(const std::string& tag, const Ref<ItemPrefab>& item, int setId) {
  if (!inventory::IsTimedItem(tag)) return false;
  return SceneLoader::get_ActiveSceneName() == ConnectSceneNames::kConnect || !item->IsAllowedInMode(setId) ||
         ModeFlags::Current().isLastStanding;
}

// What lies about in levels.
bool IsFoundWeapon(const Ref<ItemPrefab>& item) {
  const std::array names = {FixedWeapons::DefaultPrimaryName(), FixedWeapons::CampaignPrizeName(),
                            FixedWeapons::DefaultSpecialName(), FixedWeapons::BestCampaignFindName(),
                            FixedWeapons::DefaultSniperName(),  FixedWeapons::lastDefaultName()};
  return item->excludedFromSavedLoadout || Contains(names, CommonUtils::GetCleanName(item));
}

// What the player has paid for or won.
bool IsEarnedWeapon(const ItemManager::Entry& entry) {
  // No entry means that the slot is free.
  if (!entry) return false;
  const std::string& tag = ItemResources::TagOf(entry->weapon);
  return FixedWeapons::altKeyByTag().contains(tag) || FixedWeapons::IsReservedTag(tag);
}

}  // namespace

QUENZO_REGISTER(ItemManager);

void ItemManager::Awake() {
  RestoreStoredState();
}

// Gives nothing when there is no local player or he holds nothing.
Ref<ItemPrefab> ItemManager::get_ItemInHand() const {
  const Ref<PlayerController> player = PlayerController::Local();
  return player && player->heldItem ? player->heldItem->item : nullptr;
}

void ItemManager::Start() {
  StartCoroutine(&ItemManager::StartUp);
}

void ItemManager::OnDestroy() {
  DetachStoreEvents();
}

void ItemManager::DetachStoreEvents() {
  // The store's event was given a pointer to this manager, so it must let go of it before the
  // manager is gone.
  Store::PurchaseCompleted().Remove(this, &ItemManager::OnStorePurchase);
}

void ItemManager::OnApplicationPause(bool paused) {
  // RememberSelectedCategory changes only the map in memory; this is where those changes reach
  // storage.
  if (paused) Guard(this, "saving the selected weapons", [this] { SaveRememberedCategories(); });
}

Routine ItemManager::StartUp() {
  const TimedLogScope scope("Starting the item manager", BuildEdition::get_IsTestBuild());
  co_await NextFrame();

  // Not awaited, so the three startup models load alongside the rest of start-up.
  StartCoroutine(&ItemManager::LoadStartupPrefabs);
  PlayerOptions::AimButtonChoice = PlayerPrefs::GetInt(PreferenceKeys::AimButtonPrefKey);
  sharedManager = this;
  // Sized before the first load, which has the category lists rebuilt at its end.
  menuLists.categoryPrefabs.resize(WeaponCategory::kCount);
  // RunGrantHandler ignores any key that is not in this set.
  for (const std::string& tag : ItemRegistry::GetSelectedTags(true)) {
    productKeys.insert(ItemRegistry::GetAltKeyOfTag(tag));
  }
  co_await NextFrame();

  DontDestroyOnLoad(gameObject());
  // Weapons that the platform's store sells are granted whichever screen sold them.
  if (!Application::isEditor()) Store::PurchaseCompleted().Add(this, &ItemManager::OnStorePurchase);
  MatchState::Reset();
  // A routine of its own, so that a fault in it cannot keep start-up waiting. The menu has the rest read behind it.
  firstLoadLeavesTheRest = true;
  co_await StartCoroutine(&ItemManager::LoadItemsRoutine, WeaponSet::kStandard, false);
  // SelectSetItemsRoutine normally takes the flag down itself, but a load that never gets that far
  // would leave it up for a later one.
  firstLoadLeavesTheRest = false;
  // From here on AddAcquiredWeapon may hand weapons over directly, since the first load is over.
  loadSynchronously = true;
}

// The models of the three weapons that every player begins with.
Routine ItemManager::LoadStartupPrefabs() {
  // The backup weapon is loaded at once, and the other two follow by requests that are waited for
  // one after the other.
  startupPrefabs = {ItemResources::LoadItemResource(FixedWeapons::DefaultBackupName())};
  for (const std::string& prefabName : {FixedWeapons::DefaultPrimaryName(), FixedWeapons::DefaultMeleeName()}) {
    const ResourceRequest<GameObject> request = ItemResources::StartItemAssetLoad(prefabName);
    co_await request;
    startupPrefabs.push_back(request.asset());
  }
}

void ItemManager::RestoreStoredState() {
  TimedLogScope scope("Restoring the item manager", BuildEdition::get_IsTestBuild());
  ProfileMigrations::ConvertOldLoadoutTexts();
  Guard(this, "restoring the selected weapons", [this] { LoadRememberedCategories(); });
  // Closed here so that the preloading below is not part of the measured time.
  scope.Dispose();
  PreloadResources();
}

void ItemManager::PreloadResources() {
  for (const std::string& folder : inventory::TableList("preloadedFolders")) {
    const Prefabs prefabs = Resources::LoadAll<GameObject>(folder);
    // The list keeps the resources referenced, and ResetLoadedState does not clear it.
    preloadedResources.insert(preloadedResources.end(), prefabs.begin(), prefabs.end());
  }
}

void ItemManager::AddWeaponToLoadout(Entry entry, bool save, bool toSpecialSet) {
  if (!entry) {
    Log::Error("There is no weapon to put into the loadout");
    return;
  }
  const Ref<ItemPrefab> item = entry->get_Item();
  // Each category has at most one slot: a weapon of a category already present takes over that
  // slot, any other gets a new one.
  if (const int slot = SlotOfCategory(weaponSlots, item->weaponCategory); slot >= 0) {
    weaponSlots[slot] = entry;
  } else {
    weaponSlots.push_back(entry);
  }
  ItemResources::UnloadIfWeakDevice();

  std::ranges::sort(weaponSlots, {}, [](const Entry& slot) {
    return ItemOrderComparer::PositionOf(ItemResources::TagOf(slot->weapon));
  });
  // Sorting may have moved the entry, so its index is looked up only now. This makes the added
  // weapon the current one.
  currentWeaponIndex = inventory::IndexOf(weaponSlots, entry);
  weaponAddedToLoadout.Raise(item);
  // Listeners have been told of the new weapon by now, even when nothing is to be stored.
  if (!save) return;

  SaveAddedWeapon(item, toSpecialSet);
  loadoutSaved.Raise(item);
}

void ItemManager::SaveAddedWeapon(const Ref<ItemPrefab>& item, bool toSpecialSet) {
  const std::string& weaponName = item->name();
  // Categories count from 1, positions in the stored texts from 0: category 3 is written at
  // position 2.
  const int position = item->weaponCategory - 1;
  // A campaign find follows its own rules offline: in the campaign it reaches only the equipped
  // list, and in the arena it is not stored at all.
  const bool isCampaignFind = item->excludedFromSavedLoadout || weaponName == FixedWeapons::BestCampaignFindName();

  if (MatchType::Current().IsMultiplayer) {
    if (!AreChoicesKept()) return;
    if (toSpecialSet && MatchType::Current().OnPeacefulMap && !ModeFlags::Current().isLastStanding) {
      LoadoutTexts::WriteLoadoutSlot(ItemStorageKeys::PeacefulLoadoutKey, weaponName, position);
    } else {
      LoadoutTexts::StoreWeaponInLoadoutTexts(item);
    }
  } else {
    // What is taken up in the training stays there.
    if (inventory::IsInTrainingLevel()) return;
    if (isCampaignFind && MatchType::Current().InOfflineArena) return;
    if (!isCampaignFind) LoadoutTexts::StoreWeaponInLoadoutTexts(item);
  }
  // Also reached after a networked match has stored its choice, so a weapon allowed in the
  // campaign is carried over to the equipped list.
  if (inventory::IsInCampaign() || LoadoutTexts::IsAllowedInCampaign(weaponName)) {
    LoadoutTexts::WriteLoadoutSlot(ItemStorageKeys::get_EquippedListKey(), weaponName, position);
  }
}

// Empties the slots and equips the names of the text in turn, then adds what the set demands. It
// reads ownedWeapons, so that list has to be complete first. Each weapon equipped moves
// currentWeaponIndex, so the index is left at the last one.
void ItemManager::RebuildLoadout(int setId) {
  weaponSlots.clear();
  for (const std::string& weaponName : Text::Split(LoadoutTextFor(setId), inventory::kSeparator, Text::Empty::Remove)) {
    EquipOwnedWeapon(weaponName);
  }
  if (setId == WeaponSet::kSnipersOnly) {
    EquipOwnedWeapon(FixedWeapons::DefaultMeleeName());
    EquipOwnedWeapon(FixedWeapons::DefaultBackupName());
    // Two slots mean that only the melee and backup weapons just equipped are there, so the
    // default sniper weapon is added. With a sniper weapon from the text there are three and
    // nothing more is needed.
    if (weaponSlots.size() == 2) EquipOwnedWeapon(FixedWeapons::DefaultSniperName());
  }
  if (setId == WeaponSet::kPeaceful && SlotOfCategory(weaponSlots, WeaponCategory::kMelee) < 0) {
    EquipOwnedWeapon(FixedWeapons::fallbackWeaponName());
  }
  if (weaponSlots.empty()) ItemResources::UnloadIfWeakDevice();
}

void ItemManager::EquipOwnedWeapon(const std::string& prefabName) {
  const auto isNamed = [&](const Entry& entry) { return entry->weapon->name() == prefabName; };
  // A name that the player does not own is passed over. Saving is off, since the stored texts are
  // what is being read here.
  if (const Entry entry = inventory::FirstWhere(ownedWeapons, isNamed)) AddWeaponToLoadout(entry, false);
}

void ItemManager::RememberSelectedCategory(int index) {
  if (!MatchType::Current().IsMultiplayer || !AreChoicesKept()) return;
  if (index < 0 || index >= std::ssize(weaponSlots)) return;
  Guard(this, "remembering the selected weapon", [&] {
    const int category = weaponSlots[index]->get_Item()->weaponCategory;
    // The category is kept instead of the slot's index, because an index changes its meaning when
    // the slots are sorted or filled anew. Category 3 is stored as 2, and GetRememberedSlotIndex
    // adds the 1 again.
    rememberedCategoryBySet[std::to_string(currentKeyId)] = category - 1;
  });
}

int ItemManager::GetRememberedSlotIndex() const {
  const auto remembered = rememberedCategoryBySet.find(std::to_string(currentKeyId));
  if (ModeFlags::Current().isLastStanding || remembered == rememberedCategoryBySet.end()) return 0;
  int slot = 0;
  Guard(this, "finding the selected weapon", [&] { slot = SlotOfCategory(weaponSlots, remembered->second + 1); });
  // A category that no slot holds any more gives -1, which becomes the first slot. With no slots
  // at all the answer is still 0, so a caller must check that there is one.
  return std::max(slot, 0);
}

void ItemManager::LoadRememberedCategories() {
  for (const auto& [setId, category] : inventory::ReadStoredObject(kRememberedCategoriesKey)) {
    // The keys are set ids as text, the form that RememberSelectedCategory looks them up by.
    rememberedCategoryBySet[setId] = category.ToInt();
  }
  SaveRememberedCategories();
}

void ItemManager::SaveRememberedCategories() const {
  JsonObject categories;
  for (const auto& [setId, category] : rememberedCategoryBySet) {
    categories[setId] = category;
  }
  Storage::SetString(kRememberedCategoriesKey, Json::Serialize(categories));
}

// Runs the whole load before it returns, for callers that cannot wait over frames, and refreshes
// ownership as well.
void ItemManager::LoadItemsNow(int setId) {
  LoadItemsRoutine(setId, true).RunToEnd();
}

Routine ItemManager::LoadItemsRoutine(int setId, bool refreshOwnership) {
  // A second load is reported but not refused.
  if (isLoading) Log::Warning("Items are being loaded already");
  isLoading = true;
  // Takes the flag down on every way out, so a load that fails or is stopped does not leave
  // isLoading set.
  const AtExit closing([this] { isLoading = false; });

  // Comes first because the owned weapons are read from the marks further down.
  const bool anyEquippedChanged = refreshOwnership && OwnershipRefresh::RefreshOwnership();
  ChainOwnership::RepairGrantedMembers();
  UpgradeCatalogue::ClampCurrentLevels();
  currentKeyId = setId;

  const bool hasFixedLoadout = MatchType::Current().IsMultiplayer && ModeFlags::Current().isLastStanding;
  // In last player standing the selection is skipped and loadedPrefabs stays as it was.
  if (!ModeFlags::Current().isLastStanding) co_await SelectSetItemsRoutine(setId);
  co_await NextFrame();
  if (!migrationsDone) {
    co_await ProfileMigrations::MigrationsRoutine(this);
    // Set only after the migrations have finished, so if they throw, the next load runs them
    // again.
    migrationsDone = true;
  }

  // This call empties ownedWeapons, so it must come before the two steps that add bought weapons.
  AddFreeWeapons(setId);
  co_await NextFrame();
  // A fixed loadout and the training level get the free weapons only.
  if (!hasFixedLoadout && !inventory::IsInTrainingLevel()) {
    Guard(this, "adding the owned chain members", [this] { AddOwnedChainMembers(); });
    co_await NextFrame();
    // Guarded apart from the chains, so a fault in one step does not cost the player the weapons
    // of the other.
    Guard(this, "adding the other owned weapons", [this] { AddOwnedUnchainedWeapons(); });
    co_await NextFrame();
  }

  RebuildLoadout(setId);
  menuLists.RebuildCategoryPrefabs(loadedPrefabs, setId);
  menuLists.RebuildMenuFilters();
  // RebuildLoadout left the index at the weapon it equipped last; a fresh load begins with the
  // first slot.
  currentWeaponIndex = 0;
  if (anyEquippedChanged) ReportLoadoutToHub();
}

void ItemManager::SelectSetItemsNow(int setId) {
  SelectSetItemsRoutine(setId).RunToEnd();
}

Routine ItemManager::SelectSetItemsRoutine(int setId) {
  // A count and not a flag, because loads may overlap and the first to end must not hide the
  // other.
  ++pendingLoads;
  const AtExit closing([this] { --pendingLoads; });
  // The exchange uses the flag up, so only one load can take the short way, and only while nothing
  // has been read yet.
  if (std::exchange(firstLoadLeavesTheRest, false) && allLoadedPrefabs.empty()) {
    co_await LoadFirstPrefabs(setId);
  } else if (restLeftUnread) {
    // Behind a loading screen: the level opens as soon as it would have with every weapon read at start-up.
    CompleteLoading();
  } else if (allLoadedPrefabs.empty()) {
    co_await LoadAllPrefabs();
  }
  loadedPrefabs = SelectedFor(setId);
}

ItemManager::Prefabs ItemManager::SelectedFor(int setId) const {
  Prefabs selected;
  for (const Ref<ItemPrefab>& item : allLoadedPrefabs) {
    // The first test asks whether the item suits the set, the second whether the kind of match
    // admits it at all.
    if (item->IsAllowedInMode(setId) && CanAppearInMatch(item)) selected.push_back(item->gameObject());
  }
  return selected;
}

void ItemManager::LoadPrefabAt(size_t index, const ItemRecord& record) {
  const Ref<ItemPrefab> item = Resources::Load<ItemPrefab>(ItemResources::BuildResourcePath(record.PrefabName));
  if (!item) Log::Error("The weapon prefab {} is missing", record.PrefabName);
  // A missing prefab is stored as an empty reference, which differs from a place without a value.
  // The place then counts as read, so the prefab is not tried again and does not keep
  // restLeftUnread up.
  prefabsByRecord.at(index) = item;
}

// Rebuilds allLoadedPrefabs and restLeftUnread from the places in prefabsByRecord. With one prefab
// read, one missing and one not yet tried, the list gets one item and the flag is true.
void ItemManager::GatherLoadedPrefabs() {
  std::vector<Ref<ItemPrefab>> items;
  restLeftUnread = false;
  for (const std::optional<Ref<ItemPrefab>>& item : prefabsByRecord) {
    if (!item) restLeftUnread = true;
    if (item && *item) items.push_back(*item);
  }
  allLoadedPrefabs = std::move(items);
}

Routine ItemManager::LoadAllPrefabs() {
  const std::vector<const ItemRecord*> records = RecordsWithPrefabs();
  // Starts the table anew only when its size does not fit, so prefabs that were read earlier are
  // kept.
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
    // A skipped record leaves its place without a value, and that is how GatherLoadedPrefabs
    // learns that a rest remains.
    if (!LoadSetMembership::MayBeInLoadSet(records[index]->PrefabName, records[index]->Tag, collected, setId)) continue;
    LoadPrefabAt(index, *records[index]);
    if (++read % kPrefabsPerFrame == 0) co_await NextFrame();
  }
  GatherLoadedPrefabs();
}

// Reads all that is left within the current frame. When nothing is left it returns at once, so
// calling it often costs little and raises no further event.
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
  // Starts nothing when all is read or a routine is already at work, so two of them never share
  // the table.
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
    // Frames are shared out by time here, not by count. The clock is looked at after each prefab,
    // so a single slow one can still exceed the limit.
    if (Clock::ThreadMilliseconds() - frameStart >= kBehindMilliseconds) {
      co_await NextFrame();
      frameStart = Clock::ThreadMilliseconds();
    }
  }
  // CompleteLoading may have run during the last wait. Without this test the weapons would be
  // listed, and the event raised, a second time.
  if (!restLeftUnread) co_return;
  GatherLoadedPrefabs();
  ListRestOfWeapons();
}

// The set in force is listed again with every weapon, as its load would have listed it; a load under way lists them
// itself.
void ItemManager::ListRestOfWeapons() {
  if (!isLoading) {
    loadedPrefabs = SelectedFor(currentKeyId);
    menuLists.RebuildCategoryPrefabs(loadedPrefabs, currentKeyId);
    menuLists.RebuildMenuFilters();
  }
  // Raised in either case, so listeners hear of it even when a load under way does the listing.
  restOfWeaponsListed.Raise();
}

// Starts the owned weapons afresh from the prefabs of the chosen set, so loadedPrefabs must be up
// to date. Bought weapons are added afterwards by their tags.
void ItemManager::AddFreeWeapons(int setId) {
  ownedWeapons.clear();
  currentWeaponIndex = 0;
  const std::vector<std::string> collected = LoadoutTexts::GetCollectedItems();
  for (const Ref<GameObject>& prefab : loadedPrefabs) {
    if (LoadSetMembership::IsPrefabInLoadSet(prefab, collected, setId))
      ownedWeapons.push_back(WeaponAmmo::NewEntry(prefab));
  }
}

void ItemManager::AddOwnedChainMembers() {
  for (const Tags& chain : UpgradeChains::chains()) {
    // Searches from the top, so gaps do not matter: with the first and third of four owned, only
    // the third is added. A trial counts only when no member is owned, and then only for the
    // first.
    const auto best = std::find_if(chain.rbegin(), chain.rend(), IsTagOwned);
    if (best != chain.rend()) {
      AddOwnedWeaponByTag(*best);
    } else if (!chain.empty() && WeaponTrials::IsOnTrial(chain.front())) {
      AddOwnedWeaponByTag(chain.front());
    }
  }
}

void ItemManager::AddOwnedUnchainedWeapons() {
  for (const std::string& tag : ItemRegistry::GetSelectedTags(false)) {
    // Weapons in a chain are left out here, as AddOwnedChainMembers has dealt with them.
    if (!UpgradeChains::FindUpgradeChain(tag) && (IsTagOwned(tag) || WeaponTrials::IsOnTrial(tag)))
      AddOwnedWeaponByTag(tag);
  }
}

void ItemManager::ResetLoadedState() {
  startupPrefabs.clear();
  weaponSlots.clear();
  ownedWeapons.clear();
  loadedPrefabs.clear();
  // Comes after the lists are cleared, since assets that they still refer to would count as used.
  // prefabsByRecord and allLoadedPrefabs are kept, so a later load can select from them without
  // reading again.
  Resources::UnloadUnusedAssets();
}

bool ItemManager::AcquireWeapon(const Ref<GameObject>& weapon) {
  int ammoBonus = 0;
  return AcquireWeapon(weapon, ammoBonus);
}

// Takes in a weapon that was picked up, bought or granted. An ordinary duplicate only yields
// ammunition or points and gives false. Anything else gets a fresh entry, replaces the lower
// members of its chain and is equipped unless it is a found weapon that would push out an earned
// one.
bool ItemManager::AcquireWeapon(const Ref<GameObject>& weapon, int& ammoBonus) {
  ammoBonus = 0;
  const std::string& tag = ItemResources::TagOf(weapon);
  const Ref<ItemPrefab> item = weapon->GetComponent<ItemPrefab>();
  if (IsBarredTimedItem(tag, item, currentKeyId)) return false;

  int lentIndex = -1;
  for (int index = 0; index < std::ssize(ownedWeapons); ++index) {
    if (ItemResources::TagOf(ownedWeapons[index]->weapon) != tag) continue;
    // The index refers to ownedWeapons, which must not change until the loop is done; entries are
    // replaced or dropped only after it.
    if (!WeaponAmmunition::AddAmmoToOwnedWeapon(index)) ammoBonus += PickupRules::Get().fullAmmunitionPoints;
    if (!ItemRegistry::IsAltOnlyTag(tag) && !WeaponTrials::IsOnTrial(tag)) return false;
    if (lentIndex < 0) lentIndex = index;
  }

  const Entry entry = WeaponAmmo::NewEntry(weapon);
  if (lentIndex >= 0) {
    ownedWeapons[lentIndex] = entry;
  } else {
    ownedWeapons.push_back(entry);
  }
  // The new entry is already in the list here and survives, because only members before its tag
  // are dropped.
  DropLowerChainWeapons(tag);

  // A bought weapon that is not among the found ones goes straight into the loadout, while a found
  // one must also pass DisplacesNothingBetter.
  const bool equip = !IsFoundWeapon(item) || DisplacesNothingBetter(item);
  if (equip) {
    AddWeaponToLoadout(entry);
    RememberSelectedCategory(currentWeaponIndex);
  }
  menuLists.UpdateWeaponLists(entry);
  menuLists.RebuildMenuFilters();
  return equip;
}

bool ItemManager::DisplacesNothingBetter(const Ref<ItemPrefab>& item) const {
  const bool holdsOne = currentWeaponIndex >= 0 && currentWeaponIndex < std::ssize(weaponSlots);
  const Entry sameCategory = inventory::FirstWhere(
      weaponSlots, [&](const Entry& slot) { return slot->get_Item()->weaponCategory == item->weaponCategory; });
  // Both the weapon in hand and the one in the same category count, so a found weapon neither
  // leaves the player holding something else nor takes over an earned slot.
  return !(holdsOne && IsEarnedWeapon(weaponSlots[currentWeaponIndex])) && !IsEarnedWeapon(sameCategory);
}

ItemManager::Entry ItemManager::AddOwnedWeaponByTag(const std::string& tag) {
  Entry entry;
  Guard(this, "adding an owned weapon", [&] {
    const Ref<ItemPrefab> item = ItemRegistry::LoadWeaponComponentOfTag(tag);
    // Thrown for the guard around it; the caller sees an empty entry and the list is unchanged.
    if (!item) throw ArgumentError("There is no weapon \"" + tag + "\"");
    entry = WeaponAmmo::NewEntry(item->gameObject());
    ownedWeapons.push_back(entry);
  });
  return entry;
}

// Gives the number of entries dropped, which is 0 for a weapon without a chain or for the first of
// one.
int ItemManager::DropLowerChainWeapons(const std::string& tag) {
  const Tags* chain = UpgradeChains::FindUpgradeChain(tag);
  if (!chain) return 0;
  const Tags lower(chain->begin(), std::ranges::find(*chain, tag));
  return static_cast<int>(std::erase_if(
      ownedWeapons, [&](const Entry& entry) { return Contains(lower, ItemResources::TagOf(entry->weapon)); }));
}

void ItemManager::RemoveOwnedWeapon(const std::string& tag) {
  const ItemRecord* record = ItemRegistry::GetByTag(tag);
  if (!record || record->PrefabName.empty()) return;

  const auto owned =
      std::ranges::find(ownedWeapons, tag, [](const Entry& entry) { return ItemResources::TagOf(entry->weapon); });
  // Removes the first matching entry and leaves any further copy. The replacement names below are
  // chosen from what remains.
  if (owned != ownedWeapons.end()) ownedWeapons.erase(owned);

  const std::string standardKey = ItemStorageKeys::get_StandardLoadoutKey();
  const int position = inventory::IndexOf(
      Text::Split(LoadoutTexts::ReadLoadoutText(standardKey), inventory::kSeparator), record->PrefabName);
  if (position >= 0) {
    // The replacement is written at the same position in both texts, each with its own default in
    // case no owned weapon fits.
    LoadoutTexts::WriteLoadoutSlot(standardKey, BestNameForCategory(position, false), position);
    LoadoutTexts::WriteLoadoutSlot(ItemStorageKeys::get_EquippedListKey(), BestNameForCategory(position, true),
                                   position);
  }
  // The texts have changed, so the slots are built from them again before the menus are.
  RebuildLoadout(currentKeyId);
  menuLists.RebuildCategoryPrefabs(loadedPrefabs, currentKeyId);
  menuLists.RebuildMenuFilters();
}

std::string ItemManager::BestNameForCategory(int position, bool equippedList) const {
  Ref<ItemPrefab> best;
  for (const Entry& entry : ownedWeapons) {
    const Ref<ItemPrefab> item = entry->get_Item();
    // Position 0 stands for category 1. Weapons outside the catalogue are never chosen, even when
    // they are owned.
    if (item->weaponCategory != position + 1 || !ItemRegistry::IsInCatalogue(ItemResources::TagOf(item))) continue;
    if (!best || ItemOrderComparer::CompareItems(item, best) >= 0) best = item;
  }
  if (best) return best->name();
  const Tags defaults =
      Text::Split(equippedList ? LoadoutTexts::DefaultLoadoutEquipped() : LoadoutTexts::DefaultLoadoutFull(),
                  inventory::kSeparator);
  // No owned weapon fits, so the default text supplies the name at this position.
  return At(defaults, position);
}

void ItemManager::GrantByAltKey(const std::string& altKey, int /*amount*/) {
  const std::string tag = ItemRegistry::GetTagByAltKey(altKey);
  ItemRegistry::MarkOwned(tag);
  // Without a prefab the purchase is still marked as owned, and only the immediate hand-over is
  // left out.
  if (const Ref<GameObject> prefab = ItemResources::FindItemPrefabByTag(tag)) AcquireWeapon(prefab);
}

void ItemManager::RunGrantHandler(const std::string& key, int amount) {
  if (key.empty()) throw ArgumentError("A grant needs a key");
  // A key that is not among the product keys is passed over without an error, whereas an empty one
  // throws.
  if (productKeys.contains(key)) GrantByAltKey(key, amount);
}

void ItemManager::OnStorePurchase(const std::string& productId) {
  Guard(this, "granting a bundle's contents", [&] {
    // Only the bundle's own key opens its contents. Any other product leaves the block here and is
    // granted by the last line alone.
    if (productId != ItemRegistry::GetAltKeyOfTag(inventory::TableList("bundle").front())) return;
    for (const std::string& tag : inventory::TableList("bundleContents")) {
      RunGrantHandler(ItemRegistry::GetAltKeyOfTag(tag), 0);
    }
  });
  RunGrantHandler(productId, 0);
}

void ItemManager::ReportLoadoutToHub() {
  if (!PlayerController::Local() || !LobbyHub::Instance || !LobbyHub::Instance->onWeaponEquipped) return;
  // Goes over a copy, because the hub's handler may change the loadout while the slots are being
  // reported.
  for (const Entry& slot : Entries(weaponSlots)) {
    if (!slot->weapon) continue;
    LobbyHub::Instance->onWeaponEquipped(ItemResources::TagOf(slot->weapon));
    if (ArmouryVisibility::IsLobbyShown()) LobbyHub::Instance->RefreshCategoryCells();
  }
}

}  // namespace quenzo
