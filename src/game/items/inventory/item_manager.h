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
#include "game/items/inventory/weapon_menu_lists.h"

namespace quenzo {

class ItemPrefab;
struct ItemRecord;
class MatchNetworkPlayer;
class PlayerController;

// The player's weapons: which are owned, which are carried, and which one is in hand, and loading them for a set.
// There is one for the whole run, and it also keeps the local player's body and records during a match; the player
// himself is reached as `PlayerController::Local()`. README.md here explains tags, names, sets and loadout texts, and
// ARCHITECTURE.md lists the parts beside it. Wherever a tag or name can be absent, it is then empty.
class ItemManager : public ScriptBehaviour {
 public:
  using Tags = std::vector<std::string>;
  using Prefabs = std::vector<Ref<GameObject>>;
  using Entry = std::shared_ptr<WeaponAmmo>;
  using Entries = std::vector<Entry>;

  // Set in the second frame of its life. It is ready when `pendingLoads` is 0 too.
  static inline Ref<ItemManager> sharedManager;

  // The local player, during a match.
  Ref<GameObject> myNetworkPlayerObject;
  Ref<MatchNetworkPlayer> myNetworkPlayer;

  // ---- The loadout.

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
  void LendWeapon(const Ref<GameObject>& weapon) { AddWeaponToLoadout(WeaponAmmo::NewEntry(weapon), false); }
  void RebuildLoadout(int setId);
  // The weapon to start the next match of this set with.
  void RememberSelectedCategory(int index);
  int GetRememberedSlotIndex() const;

  static inline Event<Ref<ItemPrefab>> weaponAddedToLoadout;
  static inline Event<Ref<ItemPrefab>> loadoutSaved;

  // ---- Acquiring and losing weapons.

  // True when it was put in hand. `ammoBonus` is the points earned for a weapon that was owned, with a full reserve.
  bool AcquireWeapon(const Ref<GameObject>& weapon, int& ammoBonus);
  bool AcquireWeapon(const Ref<GameObject>& weapon);
  // Null, with an error line, for an unknown weapon.
  Entry AddOwnedWeaponByTag(const std::string& tag);
  int DropLowerChainWeapons(const std::string& tag);
  void RemoveOwnedWeapon(const std::string& tag);
  std::string BestNameForCategory(int position, bool equippedList) const;

  // Purchases, by the key that the shop sells a weapon under.
  void GrantByAltKey(const std::string& altKey, int amount);
  void RunGrantHandler(const std::string& key, int amount);
  // The platform store's word that a product was bought.
  void OnStorePurchase(const std::string& productId);
  void DetachStoreEvents();

  // ---- Loading a set.

  Prefabs loadedPrefabs;  // Those that the set in force allows, owned or not.
  int currentKeyId = 0;   // The set in force; see WeaponSet.
  int pendingLoads = 0;
  bool isLoading = false;
  bool loadSynchronously = false;  // Set once the first load has finished.
  // What the menus list of them.
  WeaponMenuLists menuLists;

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
  void ResetLoadedState();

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
  bool DisplacesNothingBetter(const Ref<ItemPrefab>& item) const;

  Routine LoadAllPrefabs();
  Routine LoadFirstPrefabs(int setId);
  Routine LoadRemainingRoutine();
  // Reads the weapon of the record at `index` of those that have one.
  void LoadPrefabAt(size_t index, const ItemRecord& record);
  void GatherLoadedPrefabs();
  void ListRestOfWeapons();
  Prefabs SelectedFor(int setId) const;
  void AddFreeWeapons(int setId);
  void AddOwnedChainMembers();
  void AddOwnedUnchainedWeapons();
  void ReportLoadoutToHub();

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
