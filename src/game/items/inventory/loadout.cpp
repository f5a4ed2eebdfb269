/*
 * Builds the current loadout from stored text, changes it when a weapon is taken up, and writes
 * the choice back. weaponSlots holds at most one weapon per category, ordered by
 * ItemOrderComparer; a weapon added in a taken category replaces the one there. Rebuilding goes
 * through the same method as a player's choice but without saving, so reading a loadout does not
 * rewrite it. The category last selected in each set is kept in memory and moves to and from
 * storage by separate calls.
 */
#include "engine/base/guard.h"
#include "engine/base/text.h"
#include "game/core/definitions/connect_scene_names.h"
#include "game/core/definitions/item_storage_keys.h"
#include "game/core/definitions/match_type.h"
#include "game/core/definitions/mode_flags.h"
#include "game/core/flow/scene_loader.h"
#include "game/core/json/json.h"
#include "game/items/inventory/fixed_weapons.h"
#include "game/items/inventory/inventory_helpers.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/inventory/item_order_comparer.h"
#include "game/items/inventory/item_resources.h"
#include "game/items/inventory/loadout_texts.h"
#include "game/items/weapons/item_prefab.h"
#include "game/items/weapons/weapon_names.h"
#include "game/startup/training_state.h"
#include "game/storage/storage.h"

namespace quenzo {
namespace {

using inventory::Contains;

// Holds a JSON object from set id to category less one: category 3 remembered for set 2 is stored
// as 2 under the key "2".
constexpr char kRememberedCategoriesKey[] = "loadout.selected";

// Last player standing hands out weapons of its own, so only what is chosen before such a match counts.
bool AreChoicesKept() {
  if (!ModeFlags::isLastStanding) return true;
  const std::string scene = SceneLoader::get_ActiveSceneName();
  return scene == ConnectSceneNames::kConnect || scene == ConnectSceneNames::kPeacefulConnect;
}

// Four of the default weapons have to be found in the campaign before they may be taken into it.
bool IsAllowedInCampaign(const std::string& name) {
  const std::array mustBeFound = {FixedWeapons::lastDefaultName(), FixedWeapons::DefaultPrimaryName(),
                                  FixedWeapons::DefaultSniperName(), FixedWeapons::DefaultSpecialName()};
  // The collected items are read from storage only for the four weapons listed above; other names
  // pass at once.
  return !Contains(mustBeFound, name) || Contains(LoadoutTexts::GetCollectedItems(), name);
}

// Gives -1 if the category has no slot. The first match is enough, since AddWeaponToLoadout keeps
// categories unique.
int SlotOfCategory(const ItemManager::Entries& slots, int category) {
  const auto found = std::ranges::find(slots, category,
                                       [](const ItemManager::Entry& slot) { return slot->get_Item()->weaponCategory; });
  return found == slots.end() ? -1 : static_cast<int>(found - slots.begin());
}

std::string LoadoutTextFor(int setId) {
  if (!MatchType::IsMultiplayer) {
    // Only the training's own level hands out the starter set. Past it the player carries what the armoury equipped
    // for the campaign, so that the first levels are not fought with the pistol alone, also when he left the
    // training half-way.
    if (inventory::IsInTrainingLevel()) {
      return LoadoutTexts::DefaultLoadoutStarter();
    }
    return LoadoutTexts::ReadLoadoutText(MatchType::InOfflineArena ? ItemStorageKeys::get_StandardLoadoutKey()
                                                                   : ItemStorageKeys::get_EquippedListKey());
  }
  if (ModeFlags::isLastStanding) return LoadoutTexts::DefaultLoadoutFixed();
  // An unknown set yields an empty text, which RebuildLoadout turns into no weapons from the text.
  if (!LoadoutTexts::loadoutSets().contains(setId)) {
    Log::Error("There is no loadout set {}", setId);
    return {};
  }
  return LoadoutTexts::ReadLoadoutText(LoadoutTexts::loadoutSets().at(setId).storageKey);
}

}  // namespace

// Names the weapon that the standard loadout has in this category but that the campaign refuses
// until it is found. An empty result means that nothing is held back. Categories count from 1.
std::string ItemManager::HeldBackFromCampaign(int category) {
  if (!inventory::IsInCampaign() || category < 1) return {};
  // Empty pieces have to be kept, since a name's position is its category. If the first two places
  // are empty and the third holds a name, dropping the gaps would move that name from category 3
  // to 1.
  const std::vector<std::string> names =
      Text::Split(LoadoutTexts::ReadLoadoutText(ItemStorageKeys::get_StandardLoadoutKey()), inventory::kSeparator,
                  Text::Empty::Keep);
  if (category > std::ssize(names)) return {};
  const std::string& name = names[category - 1];
  return name.empty() || IsAllowedInCampaign(name) ? std::string() : name;
}

void ItemManager::AddWeaponToLoadout(Entry entry, bool save, bool toSpecialSet) {
  if (!entry) {
    Log::Error("There is no weapon to put into the loadout");
    return;
  }
  const Ref<ItemPrefab> item = entry->get_Item();
  // Replacing within the category keeps the slot count unchanged; only a category not yet present
  // adds a slot.
  if (const int slot = SlotOfCategory(weaponSlots, item->weaponCategory); slot >= 0) {
    weaponSlots[slot] = entry;
  } else {
    weaponSlots.push_back(entry);
  }
  ItemResources::UnloadIfWeakDevice();

  std::ranges::sort(weaponSlots, {}, [](const Entry& slot) {
    return ItemOrderComparer::PositionOf(ItemResources::TagOf(slot->weapon));
  });
  // Looked up after the sort, because sorting may have moved the new entry from where it was put.
  currentWeaponIndex = inventory::IndexOf(weaponSlots, entry);
  weaponAddedToLoadout.Raise(item);
  // EquipOwnedWeapon stops here, so rebuilding raises the first event for each weapon but writes
  // nothing.
  if (!save) return;

  SaveAddedWeapon(item, toSpecialSet);
  loadoutSaved.Raise(item);
}

// Writes the choice to the set texts and then, if the campaign may have the weapon, to the
// equipped list. A default sniper rifle chosen online before it is found goes only to the set
// texts, and HeldBackFromCampaign can then report it.
void ItemManager::SaveAddedWeapon(const Ref<ItemPrefab>& item, bool toSpecialSet) {
  const std::string& weaponName = item->name();
  const int position = item->weaponCategory - 1;
  const bool isCampaignFind = item->excludedFromSavedLoadout || weaponName == FixedWeapons::BestCampaignFindName();

  if (MatchType::IsMultiplayer) {
    if (!AreChoicesKept()) return;
    // A choice meant for the peaceful set changes that one text and leaves the other sets as they
    // were.
    if (toSpecialSet && MatchType::OnPeacefulMap && !ModeFlags::isLastStanding) {
      LoadoutTexts::WriteLoadoutSlot(ItemStorageKeys::PeacefulLoadoutKey, weaponName, position);
    } else {
      LoadoutTexts::StoreWeaponInLoadoutTexts(item);
    }
  } else {
    // What is taken up in the training stays there.
    if (inventory::IsInTrainingLevel()) return;
    // A campaign find taken up in the offline arena is not saved at all; one taken up in the
    // campaign reaches only the equipped list below.
    if (isCampaignFind && MatchType::InOfflineArena) return;
    if (!isCampaignFind) LoadoutTexts::StoreWeaponInLoadoutTexts(item);
  }
  if (inventory::IsInCampaign() || IsAllowedInCampaign(weaponName)) {
    LoadoutTexts::WriteLoadoutSlot(ItemStorageKeys::get_EquippedListKey(), weaponName, position);
  }
}

void ItemManager::RebuildLoadout(int setId) {
  weaponSlots.clear();
  // Gaps can be dropped here, since a weapon's slot follows from its prefab's category and not
  // from its place in the text.
  for (const std::string& weaponName : Text::Split(LoadoutTextFor(setId), inventory::kSeparator, Text::Empty::Remove)) {
    EquipOwnedWeapon(weaponName);
  }
  if (setId == WeaponSet::kSnipersOnly) {
    EquipOwnedWeapon(FixedWeapons::DefaultMeleeName());
    EquipOwnedWeapon(FixedWeapons::DefaultBackupName());
    // Two slots mean that only the melee and backup weapons are in, so the default sniper rifle is
    // added. A sniper rifle from the text makes three, and the player's choice stands.
    if (weaponSlots.size() == 2) EquipOwnedWeapon(FixedWeapons::DefaultSniperName());
  }
  // The fallback fills the melee category only if the text put nothing there; adding it regardless
  // would replace the chosen weapon.
  if (setId == WeaponSet::kPeaceful && SlotOfCategory(weaponSlots, WeaponCategory::kMelee) < 0) {
    EquipOwnedWeapon(FixedWeapons::fallbackWeaponName());
  }
  // AddWeaponToLoadout makes this call for each weapon, so it is needed here only when none was
  // added.
  if (weaponSlots.empty()) ItemResources::UnloadIfWeakDevice();
}

// Does nothing if no owned weapon has the name, so a stored weapon that is no longer owned leaves
// its category empty.
void ItemManager::EquipOwnedWeapon(const std::string& prefabName) {
  const auto isNamed = [&](const Entry& entry) { return entry->weapon->name() == prefabName; };
  if (const Entry entry = inventory::FirstWhere(ownedWeapons, isNamed)) AddWeaponToLoadout(entry, false);
}

void ItemManager::RememberSelectedCategory(int index) {
  if (!MatchType::IsMultiplayer || !AreChoicesKept()) return;
  if (index < 0 || index >= std::ssize(weaponSlots)) return;
  Guard(this, "remembering the selected weapon", [&] {
    const int category = weaponSlots[index]->get_Item()->weaponCategory;
    // The category is remembered instead of the index, because a slot's index changes as weapons
    // are added and sorted.
    rememberedCategoryBySet[std::to_string(currentKeyId)] = category - 1;
  });
}

int ItemManager::GetRememberedSlotIndex() const {
  const auto remembered = rememberedCategoryBySet.find(std::to_string(currentKeyId));
  if (ModeFlags::isLastStanding || remembered == rememberedCategoryBySet.end()) return 0;
  int slot = 0;
  Guard(this, "finding the selected weapon", [&] { slot = SlotOfCategory(weaponSlots, remembered->second + 1); });
  // A category no longer in the loadout gives -1, which becomes the first slot. The result is 0
  // for an empty loadout too, so it is no proof that a slot exists.
  return std::max(slot, 0);
}

// Stored values replace those in memory for the same set and leave other sets alone; the merged
// result is then written back.
void ItemManager::LoadRememberedCategories() {
  for (const auto& [setId, category] : inventory::ReadStoredObject(kRememberedCategoriesKey)) {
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

}  // namespace quenzo
