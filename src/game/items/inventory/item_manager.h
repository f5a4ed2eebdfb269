#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/base/ordered_map.h"
#include "engine/scene/scene.h"
#include "game/items/inventory/weapon_ammo.h"

namespace quenzo {

class ItemPrefab;
struct ItemRecord;
class MatchNetworkPlayer;
class PlayerController;

// The player's weapons: which are owned, which are carried, and which one is in hand. There is one for the whole run,
// and it also keeps the local player's body and records during a match; the player himself is reached as
// `PlayerController::Local()`. README.md here explains tags, names, sets and loadout texts.
//
// Each topic below has a source file of its own. Wherever a tag or name can be absent, it is then empty.
class ItemManager : public ScriptBehaviour {
 public:
  using Tags = std::vector<std::string>;
  using Prefabs = std::vector<Ref<GameObject>>;
  using Entry = std::shared_ptr<WeaponAmmo>;
  using Entries = std::vector<Entry>;

  struct TrialItem {
    int remainingMatches = 0;
    std::string replacedTag;
  };

  static constexpr int kWeaponInHand = -1;

  // Set in the second frame of its life. It is ready when `pendingLoads` is 0 too.
  static inline Ref<ItemManager> sharedManager;

  // The local player, during a match.
  Ref<GameObject> myNetworkPlayerObject;
  Ref<MatchNetworkPlayer> myNetworkPlayer;

  // ---- The loadout (loadout.cpp).

  Entries weaponSlots;   // At most one of each category, in item order.
  Entries ownedWeapons;  // Everything that may be carried in the set in force.
  int currentWeaponIndex = 0;

  Entries& get_WeaponSlots() { return weaponSlots; }
  Entries& get_OwnedWeapons() { return ownedWeapons; }
  void set_OwnedWeapons(Entries entries) { ownedWeapons = std::move(entries); }
  int get_CurrentWeaponIndex() const { return currentWeaponIndex; }
  void set_CurrentWeaponIndex(int index) { currentWeaponIndex = index; }
  // The item in the local player's hand, which his HeldItem holds; null outside a match and while the hands are empty.
  Ref<ItemPrefab> get_ItemInHand() const;
  // The slot at `currentWeaponIndex`. Throws OutOfRange.
  WeaponAmmo& get_CurrentSlot() const { return *At(weaponSlots, currentWeaponIndex); }

  // Displaces the weapon of its category, and is in hand. `toSpecialSet` saves to the peaceful set while on such a map.
  void AddWeaponToLoadout(Entry entry, bool save = true, bool toSpecialSet = false);
  // The weapon is in the loadout, full, and in hand, for this match alone: it is not owned, and nothing is saved.
  void LendWeapon(const Ref<GameObject>& weapon) { AddWeaponToLoadout(NewEntry(weapon), false); }
  void RebuildLoadout(int setId);
  // The weapon to start the next match of this set with.
  void RememberSelectedCategory(int index);
  int GetRememberedSlotIndex() const;

  static inline Event<Ref<ItemPrefab>> weaponAddedToLoadout;
  static inline Event<Ref<ItemPrefab>> loadoutSaved;

  // In the campaign, the prefab name of the weapon of that category that the player carries online but not here, as
  // it has yet to be found in the campaign; empty when there is none.
  static std::string HeldBackFromCampaign(int category);

  // ---- Acquiring and losing weapons (acquisition.cpp).

  // True when it was put in hand. `ammoBonus` is the points earned for a weapon that was owned, with a full reserve.
  bool AcquireWeapon(const Ref<GameObject>& weapon, int& ammoBonus);
  bool AcquireWeapon(const Ref<GameObject>& weapon);
  // Null, with an error line, for an unknown weapon.
  Entry AddOwnedWeaponByTag(const std::string& tag);
  int DropLowerChainWeapons(const std::string& tag);
  void RemoveOwnedWeapon(const std::string& tag);
  std::string BestNameForCategory(int position, bool equippedList) const;

  // For rewards: sets the flag stored under the tag itself, and acquires the weapon.
  static void GrantItemByTag(const std::string& tag);
  // Acquires it without setting any flag.
  static void AddAcquiredWeapon(const std::string& prefabName);
  // Followed by a prefab name: the player's tier when the weapon was acquired.
  static constexpr char kAcquisitionTierPrefix[] = "upgradeLevel.";
  static void RecordAcquisitionTier(const std::string& prefabName);
  static void RecordAcquisitionTiers(const Tags& tags);
  static void RecordAcquisitionTiersSafe(const Tags& tags);

  // Purchases, by the key that the shop sells a weapon under.
  void GrantByAltKey(const std::string& altKey, int amount);
  void RunGrantHandler(const std::string& key, int amount);
  // The platform store's word that a product was bought.
  void OnStorePurchase(const std::string& productId);
  void DetachStoreEvents();

  // ---- Ammunition (ammunition.cpp).

  // `index` is into `ownedWeapons`. Both answer whether any was added.
  bool AddAmmoToOwnedWeapon(int index = kWeaponInHand);
  bool AddAmmoToLoadout();
  void RefillOwnedWeapons();
  void FillClipFromReserve(int index);
  void PlayReloadAnimation();
  void FinishReload();

  // ---- Trial weapons, lent for a few matches (trials.cpp).

  OrderedMap<std::string, TrialItem> trialItems;
  Tags expiredTrialTags;

  void GrantTrialItem(const std::string& tag);
  void CountDownTrialItems();  // At the end of a match.
  void ExpireTrialItem(const std::string& tag);
  bool IsOnTrial(const std::string& tag) const;  // Lent for a few matches, with matches left.
  // Forgets the trial and the discount of a weapon that has been bought. Answers whether it was on trial.
  static bool RemoveItemByTag(const std::string& tag);
  void SaveTrialItems() const;
  void LoadTrialItems();

  static inline Event<> trialItemsExpired;

  // ---- New items to offer the player after a match, oldest first (discounts.cpp). The armoury takes each out as it
  // looks at it.

  Tags pendingOfferTags;

  // Queues the weapons among `tags` that the player owns nothing of, each once; anything else is passed over.
  void AddPendingOffers(const Tags& tags);
  void SavePendingOffers() const;
  void LoadPendingOffers();

  // ---- Personal discounts (discounts.cpp).

  OrderedMap<std::string, int> discountByTag;       // Percent.
  OrderedMap<std::string, int64_t> timeStampByTag;  // Unix seconds.

  const OrderedMap<std::string, int64_t>& get_TimeStamps() const { return timeStampByTag; }
  void ComputeDiscount(const std::string& tag);
  int GetDiscount(const std::string& tag) const;
  bool RemoveDiscount(const std::string& tag);
  bool HasDiscounts() const { return !timeStampByTag.empty(); }
  bool HasDiscountStamp(const std::string& tag) const { return timeStampByTag.contains(tag); }
  int64_t GetDiscountStamp(const std::string& tag) const;
  // While one offer runs, the balancers make no other.
  bool balanceExempt() const { return HasDiscounts(); }
  static int GetDefaultDiscountPercent();
  static float GetRefreshIntervalSeconds();  // How long a discount lasts.
  void PurgeStaleDiscounts();
  void SaveDiscounts() const;
  void LoadDiscounts();

  static inline Event<> discountsPurged;

  // ---- Loading a set (loading.cpp, load_set.cpp).

  Prefabs loadedPrefabs;  // Those that the set in force allows, owned or not.
  int currentKeyId = 0;   // The set in force; see WeaponSet.
  int pendingLoads = 0;
  bool isLoading = false;
  bool loadSynchronously = false;  // Set once the first load has finished.

  const Prefabs& get_LoadedPrefabs() const { return loadedPrefabs; }
  int get_CurrentKeyId() const { return currentKeyId; }
  int get_PendingLoads() const { return pendingLoads; }
  bool get_IsLoading() const { return isLoading; }
  bool get_LoadSynchronously() const { return loadSynchronously; }

  // Start-up reads only the weapons that its first set may hand out free, which with the owned ones are all that the
  // menu shows at first; the rest are read behind the menu, or at once when something needs every weapon.
  bool get_WeaponsLeftUnread() const { return restLeftUnread; }
  // Reads in this frame every weapon left unread, and lists them all.
  void CompleteLoading();
  // Reads the weapons left unread, `kBehindMilliseconds` of processor time a frame, and lists them all at the end.
  void LoadRemainingPrefabsBehind();
  static constexpr double kBehindMilliseconds = 3;
  // Raised when the weapons left unread have been read and listed.
  static inline Event<> restOfWeaponsListed;

  // Rebuilds the owned weapons, with fresh ammunition, the loadout and the menus' lists. What is loaded depends on the
  // match flags, so set those first. `refreshOwnership` begins with a merge from the cloud.
  Routine LoadItemsRoutine(int setId, bool refreshOwnership);
  void LoadItemsNow(int setId = 0);
  Routine SelectSetItemsRoutine(int setId);
  void SelectSetItemsNow(int setId);
  // Whether the weapon is carried without having been bought.
  static bool IsPrefabInLoadSet(const Ref<GameObject>& prefab, const std::vector<std::string>& extraNames, int setId);
  void ResetLoadedState();

  // ---- What the menus list (category_lists.cpp, item_groups.cpp).

  // By weapon category, from 0. The last leaves out the chain members that another one supersedes.
  std::vector<Prefabs> categoryPrefabs;
  std::vector<Prefabs> menuPrefabsAll;
  std::vector<Prefabs> menuPrefabsShown;

  void RebuildCategoryPrefabs(int setId);
  void AddPrefabToCategoryList(const Ref<GameObject>& prefab);
  void UpdateWeaponLists(const Entry& entry);
  void SortCategoryLists();
  void RebuildMenuFilters();

  // -1, 0 or 1; the weaker first, then the cheaper.
  static int CompareItems(const Ref<ItemPrefab>& a, const Ref<ItemPrefab>& b);
  static int CompareItemObjects(const Ref<GameObject>& a, const Ref<GameObject>& b);
  static int CompareGroupHeads(const Prefabs& a, const Prefabs& b);

  // The weapons offered for trial: by category from 0, then by tier, their prefab names. The server may replace it.
  using TrialOffers = OrderedMap<int, std::vector<Tags>>;
  static constexpr char kOverridesKey[] = "items.trialOffers";
  static TrialOffers GetCategoryChainOverrides();
  static OrderedMap<int, Tags> GroupTagsByCategory(const Tags& tags);
  static Tags ChainHeadTagsOfTier(int tier);
  static Tags GetOfferableAltKeyTags();

  // ---- Keeping up with the cloud and with older saves (refresh.cpp, migrations.cpp).

  static void RefreshPlayerLevel();
  static void GrantLinkedItems();
  // Moves everything worn or carried up to its best owned version. Answers whether a loadout text changed.
  bool UpgradeEquippedItems();
  // Adds the rewards of finished campaign levels to the collected items.
  static void MigrateStoredItems();

 private:
  void Awake() override;
  void Start() override;
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;
  Routine StartUp();
  Routine LoadStartupPrefabs();
  void RestoreStoredState();
  void PreloadResources();

  void SaveAddedWeapon(const Ref<ItemPrefab>& item, bool toSpecialSet);
  void EquipOwnedWeapon(const std::string& prefabName);
  void LoadRememberedCategories();
  void SaveRememberedCategories() const;

  static Entry NewEntry(const Ref<GameObject>& weapon);
  bool DisplacesNothingBetter(const Ref<ItemPrefab>& item) const;
  void RestoreReplacedWeapon(const std::string& expiredTag, const std::string& replacedTag);
  void RestoreDefaultWeapon(const std::string& expiredTag, int position);
  Routine DiscountPurgeRoutine();

  Routine LoadAllPrefabs();
  Routine LoadFirstPrefabs(int setId);
  Routine LoadRemainingRoutine();
  // Reads the weapon of the record at `index` of those that have one.
  void LoadPrefabAt(size_t index, const ItemRecord& record);
  void GatherLoadedPrefabs();
  void ListRestOfWeapons();
  Prefabs SelectedFor(int setId) const;
  static bool MayBeInLoadSet(const std::string& prefabName, const std::string& tag,
                             const std::vector<std::string>& extraNames, int setId);
  void AddFreeWeapons(int setId);
  void AddOwnedChainMembers();
  void AddOwnedUnchainedWeapons();
  void AddActiveTimedItems(int setId, bool skip);
  void AppendToCategory(const Ref<GameObject>& prefab);

  bool RefreshOwnership();
  void ReportLoadoutToHub();
  static void ConvertOldLoadoutTexts();
  Routine MigrationsRoutine();
  Routine FlagMigrationRoutine();

  OrderedMap<std::string, int> rememberedCategoryBySet = {{"0", 0}, {"1", 2}, {"2", 4}, {"3", 2}};
  std::vector<Ref<ItemPrefab>> allLoadedPrefabs;  // In the registry's order, however they were read.
  // By the index of their record among those that have one; empty until read.
  std::vector<std::optional<Ref<ItemPrefab>>> prefabsByRecord;
  bool restLeftUnread = false;
  bool firstLoadLeavesTheRest = false;
  bool loadingBehind = false;
  std::set<std::string> productKeys;  // The keys that RunGrantHandler answers to.
  bool migrationsDone = false;

  // Held so that their first use in a match does not stall it.
  Prefabs startupPrefabs;
  Prefabs preloadedResources;

  // Read and set only through PlayerController::Local() and PlayerController::SetLocal().
  friend class PlayerController;
  Ref<PlayerController> localPlayer;
};

}  // namespace quenzo
