/*
 * Adds weapons to what the player owns and takes them away, keeping ownedWeapons, the loadout
 * slots, the stored loadout texts and the menu lists in step. A grant comes in by tag, through a
 * stored mark and the prefab name, or by the shop's key, through RunGrantHandler and
 * GrantByAltKey; both lead to AcquireWeapon. That method decides whether the weapon is new, a
 * duplicate or a replacement for a lent copy, and then whether it is equipped. Removal runs the
 * other way and fills the freed loadout position from what is still owned.
 */
#include "engine/base/guard.h"
#include "engine/base/text.h"
#include "game/core/definitions/connect_scene_names.h"
#include "game/core/definitions/item_storage_keys.h"
#include "game/core/definitions/mode_flags.h"
#include "game/core/definitions/rules/pickup_rules.h"
#include "game/core/flow/scene_loader.h"
#include "game/core/util/common_utils.h"
#include "game/items/inventory/fixed_weapons.h"
#include "game/items/inventory/inventory_helpers.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/inventory/item_resources.h"
#include "game/items/inventory/loadout_texts.h"
#include "game/items/registry/item_registry.h"
#include "game/items/registry/item_tag_table.h"
#include "game/items/registry/upgrade_chains.h"
#include "game/items/weapons/item_prefab.h"
#include "game/menus/armoury/armoury_visibility.h"
#include "game/menus/armoury/lobby_hub.h"
#include "game/progression/levels/experience_controller.h"
#include "game/storage/storage.h"

namespace quenzo {
namespace {

using inventory::Contains;

// A timed item is barred by one of three things: the connect scene, a mode that the item does not
// allow, or last player standing. Tags that are not timed pass at once.
bool IsBarredTimedItem(const std::string& tag, const Ref<ItemPrefab>& item, int setId) {
  if (!inventory::IsTimedItem(tag)) return false;
  return SceneLoader::get_ActiveSceneName() == ConnectSceneNames::kConnect || !item->IsAllowedInMode(setId) ||
         ModeFlags::isLastStanding;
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
  // DisplacesNothingBetter passes an empty entry when no slot holds the category, and an empty
  // slot has nothing to protect.
  if (!entry) return false;
  const std::string& tag = ItemResources::TagOf(entry->weapon);
  return FixedWeapons::altKeyByTag().contains(tag) || FixedWeapons::IsReservedTag(tag);
}

}  // namespace

ItemManager::Entry ItemManager::NewEntry(const Ref<GameObject>& weapon) {
  const Ref<ItemPrefab> item = weapon->GetComponent<ItemPrefab>();
  // Each call makes an entry of its own with a full clip and the scaled reserve, so an entry that
  // replaces another inherits none of its ammunition.
  return std::make_shared<WeaponAmmo>(
      WeaponAmmo{.weapon = weapon, .reserveAmmo = item->GetScaledStartAmmo(), .clipAmmo = item->clipSize});
}

bool ItemManager::AcquireWeapon(const Ref<GameObject>& weapon) {
  int ammoBonus = 0;
  return AcquireWeapon(weapon, ammoBonus);
}

// The answer tells whether the weapon was equipped, not whether it was gained: a found weapon that
// stays out of the loadout is still added to ownedWeapons, yet gives false. The bonus is set to
// zero first, so a caller's older value never leaks into the sum.
bool ItemManager::AcquireWeapon(const Ref<GameObject>& weapon, int& ammoBonus) {
  ammoBonus = 0;
  const std::string& tag = ItemResources::TagOf(weapon);
  const Ref<ItemPrefab> item = weapon->GetComponent<ItemPrefab>();
  if (IsBarredTimedItem(tag, item, currentKeyId)) return false;

  int lentIndex = -1;
  // An owned copy is given ammunition, and when that answers false the player gets points instead.
  // An ordinary duplicate ends the call here. An alt-only weapon or one on trial goes on, and the
  // index of its first copy is kept so that the new entry takes that place rather than standing
  // beside it.
  for (int index = 0; index < std::ssize(ownedWeapons); ++index) {
    if (ItemResources::TagOf(ownedWeapons[index]->weapon) != tag) continue;
    if (!AddAmmoToOwnedWeapon(index)) ammoBonus += PickupRules::Get().fullAmmunitionPoints;
    if (!ItemRegistry::IsAltOnlyTag(tag) && !IsOnTrial(tag)) return false;
    if (lentIndex < 0) lentIndex = index;
  }

  const Entry entry = NewEntry(weapon);
  if (lentIndex >= 0) {
    ownedWeapons[lentIndex] = entry;
  } else {
    ownedWeapons.push_back(entry);
  }
  DropLowerChainWeapons(tag);

  const bool equip = !IsFoundWeapon(item) || DisplacesNothingBetter(item);
  if (equip) {
    AddWeaponToLoadout(entry);
    // AddWeaponToLoadout has just moved currentWeaponIndex to the new weapon, so the category can
    // be remembered only after it.
    RememberSelectedCategory(currentWeaponIndex);
  }
  UpdateWeaponLists(entry);
  RebuildMenuFilters();
  return equip;
}

bool ItemManager::DisplacesNothingBetter(const Ref<ItemPrefab>& item) const {
  // The index may lie outside the slots, for instance 0 while there are none, so it is tested
  // before it is used below.
  const bool holdsOne = currentWeaponIndex >= 0 && currentWeaponIndex < std::ssize(weaponSlots);
  const Entry sameCategory = inventory::FirstWhere(
      weaponSlots, [&](const Entry& slot) { return slot->get_Item()->weaponCategory == item->weaponCategory; });
  return !(holdsOne && IsEarnedWeapon(weaponSlots[currentWeaponIndex])) && !IsEarnedWeapon(sameCategory);
}

// Gives an empty entry when the tag has no prefab, since the error ends inside the guard before
// the entry is filled. Copies already owned are not looked for, so a second call with the same tag
// adds a second entry.
ItemManager::Entry ItemManager::AddOwnedWeaponByTag(const std::string& tag) {
  Entry entry;
  Guard(this, "adding an owned weapon", [&] {
    const Ref<ItemPrefab> item = ItemRegistry::LoadWeaponComponentOfTag(tag);
    if (!item) throw ArgumentError("There is no weapon \"" + tag + "\"");
    entry = NewEntry(item->gameObject());
    ownedWeapons.push_back(entry);
  });
  return entry;
}

int ItemManager::DropLowerChainWeapons(const std::string& tag) {
  const Tags* chain = UpgradeChains::FindUpgradeChain(tag);
  if (!chain) return 0;
  // Holds the members before the tag and not the tag itself. With a chain of a, b, c and the tag
  // b, only a is dropped, and c would stay.
  const Tags lower(chain->begin(), std::ranges::find(*chain, tag));
  return static_cast<int>(std::erase_if(
      ownedWeapons, [&](const Entry& entry) { return Contains(lower, ItemResources::TagOf(entry->weapon)); }));
}

void ItemManager::RemoveOwnedWeapon(const std::string& tag) {
  const ItemRecord* record = ItemRegistry::GetByTag(tag);
  if (!record || record->PrefabName.empty()) return;

  const auto owned =
      std::ranges::find(ownedWeapons, tag, [](const Entry& entry) { return ItemResources::TagOf(entry->weapon); });
  // The entry has to go before BestNameForCategory runs, which chooses from ownedWeapons and could
  // otherwise name the removed weapon again.
  if (owned != ownedWeapons.end()) ownedWeapons.erase(owned);

  const std::string standardKey = ItemStorageKeys::get_StandardLoadoutKey();
  // The text has one name for each category, so the index of a name is its position: in "A#B#C"
  // the name B gives 1, which stands for category 2.
  const int position = inventory::IndexOf(
      Text::Split(LoadoutTexts::ReadLoadoutText(standardKey), inventory::kSeparator), record->PrefabName);
  if (position >= 0) {
    LoadoutTexts::WriteLoadoutSlot(standardKey, BestNameForCategory(position, false), position);
    LoadoutTexts::WriteLoadoutSlot(ItemStorageKeys::get_EquippedListKey(), BestNameForCategory(position, true),
                                   position);
  }
  RebuildLoadout(currentKeyId);
  RebuildCategoryPrefabs(currentKeyId);
  RebuildMenuFilters();
}

std::string ItemManager::BestNameForCategory(int position, bool equippedList) const {
  Ref<ItemPrefab> best;
  for (const Entry& entry : ownedWeapons) {
    const Ref<ItemPrefab> item = entry->get_Item();
    if (item->weaponCategory != position + 1 || !ItemRegistry::IsInCatalogue(ItemResources::TagOf(item))) continue;
    // With "greater or equal", the later of two equally ranked weapons wins.
    if (!best || CompareItems(item, best) >= 0) best = item;
  }
  if (best) return best->name();
  const Tags defaults =
      Text::Split(equippedList ? LoadoutTexts::DefaultLoadoutEquipped() : LoadoutTexts::DefaultLoadoutFull(),
                  inventory::kSeparator);
  return At(defaults, position);
}

void ItemManager::GrantItemByTag(const std::string& tag) {
  const ItemRecord* record = ItemRegistry::GetByTag(tag);
  if (!record || record->PrefabName.empty()) {
    Log::Error("There is no weapon \"{}\" to grant", tag);
  } else if (Storage::GetInt(tag, true) > 0) {
    Log::Error("The weapon \"{}\" has been granted already", tag);
  } else {
    // The mark is set before the weapon is handed over. It is what refuses a second grant, even if
    // the manager was not ready to take the weapon.
    Storage::SetInt(tag, 1, true);
    AddAcquiredWeapon(record->PrefabName);
  }
}

void ItemManager::AddAcquiredWeapon(const std::string& prefabName) {
  if (prefabName.empty()) {
    Log::Error("The acquired weapon has no name");
    return;
  }
  RecordAcquisitionTier(prefabName);
  // The flag is raised at the end of start-up. Before that the tier is recorded, but no weapon is
  // put into the manager's lists.
  if (sharedManager && sharedManager->loadSynchronously) {
    Guard(nullptr, "acquiring a weapon", [&] {
      // The first load may have left prefabs unread, and the search by name below would miss them.
      sharedManager->CompleteLoading();
      const auto isNamed = [&](const Ref<GameObject>& prefab) { return prefab->name() == prefabName; };
      const Ref<GameObject> prefab = inventory::FirstWhere(sharedManager->loadedPrefabs, isNamed);
      if (prefab) sharedManager->AcquireWeapon(prefab);
    });
  }
  if (ArmouryVisibility::IsLobbyShown()) LobbyHub::Instance->RefreshCategoryCells();
}

void ItemManager::RecordAcquisitionTier(const std::string& prefabName) {
  Storage::SetInt(kAcquisitionTierPrefix + prefabName, ExperienceController::GetCurrentTier());
}

void ItemManager::RecordAcquisitionTiers(const Tags& tags) {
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

void ItemManager::RecordAcquisitionTiersSafe(const Tags& tags) {
  Guard(nullptr, "recording the tiers of acquired weapons", [&] { RecordAcquisitionTiers(tags); });
}

void ItemManager::GrantByAltKey(const std::string& altKey, int /*amount*/) {
  const std::string tag = ItemRegistry::GetTagByAltKey(altKey);
  // Ownership is recorded before the prefab is looked up, so it holds even when no prefab is
  // found.
  ItemRegistry::MarkOwned(tag);
  if (const Ref<GameObject> prefab = ItemResources::FindItemPrefabByTag(tag)) AcquireWeapon(prefab);
}

void ItemManager::RunGrantHandler(const std::string& key, int amount) {
  if (key.empty()) throw ArgumentError("A grant needs a key");
  if (productKeys.contains(key)) GrantByAltKey(key, amount);
}

void ItemManager::OnStorePurchase(const std::string& productId) {
  Guard(this, "granting a bundle's contents", [&] {
    // This return leaves only the guarded block. The product itself is granted below in either
    // case, also when granting the contents fails.
    if (productId != ItemRegistry::GetAltKeyOfTag(inventory::TableList("bundle").front())) return;
    for (const std::string& tag : inventory::TableList("bundleContents")) {
      RunGrantHandler(ItemRegistry::GetAltKeyOfTag(tag), 0);
    }
  });
  RunGrantHandler(productId, 0);
}

}  // namespace quenzo
