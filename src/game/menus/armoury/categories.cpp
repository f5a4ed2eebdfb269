/*
 * Sorts the armoury's category codes into kinds, names them, and finds the item that the player
 * has chosen in each. One table of names serves the lookups in both directions and the list of all
 * categories, so an entry added there reaches all three. The chosen item's tag comes from a
 * different source for each kind: the weapon slots, the worn items in storage, the saved pet or
 * the gadget slots. LoadSelectedItemPrefab picks the source and turns the tag into a picture.
 */
#include "engine/base/log.h"
#include "game/core/util/common_utils.h"
#include "game/items/gadgets/upgrade_catalogue.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/inventory/weapon_ammo.h"
#include "game/items/pets/definition_collection.h"
#include "game/items/registry/item_registry.h"
#include "game/items/weapons/item_prefab.h"
#include "game/items/wear/item_category.h"
#include "game/items/wear/item_category_table.h"
#include "game/menus/armoury/lobby_hub.h"
#include "game/startup/training_state.h"
#include "game/storage/storage.h"

namespace quenzo {
namespace {

constexpr char kDefaultTag[] = "";  // Categories without a selection of their own show nothing.

const OrderedMap<int, std::string>& NamesByCategory() {
  static const OrderedMap<int, std::string> names = {
      {ItemCategory::kPrimary, "Primary"},
      {ItemCategory::kBackup, "Backup"},
      {ItemCategory::kMelee, "Melee"},
      {ItemCategory::kSpecial, "Special"},
      {ItemCategory::kSniper, "Sniper"},
      {ItemCategory::kHeavy, "Heavy"},
      {ItemCategory::kHat, "Hat"},
      {ItemCategory::kArmour, "Armour"},
      {ItemCategory::kSkin, "Skin"},
      {ItemCategory::kCape, "Cape"},
      {ItemCategory::kBoots, "Boots"},
      {ItemCategory::kTiered, "Tiered"},
      {ItemCategory::kMask, "Mask"},
      {ItemCategory::kLeagueSkins1000, "SkinsA"},
      {ItemCategory::kLeagueSkins1100, "SkinsB"},
      {ItemCategory::kLeagueSkins1200, "SkinsC"},
      {ItemCategory::kLeagueSkins1300, "SkinsD"},
      {ItemCategory::kLeagueSkins1400, "SkinsE"},
      {ItemCategory::kItemSkin, "ItemSkin"},
      {ItemCategory::kLeagueHat, "HatLooks"},
      {ItemCategory::kSkinsTabSkin, "SkinsF"},
      {ItemCategory::kThrowingGadget, "Throwing"},
      {ItemCategory::kToolGadget, "Tool"},
      {ItemCategory::kSupportGadget, "Support"},
      {ItemCategory::kPet, "Pet"},
      {ItemCategory::kEgg, "Egg"},
      {LobbyHub::kWeaponsGroup, "WeaponsGroup"},
      {LobbyHub::kWearGroup, "WearGroup"},
      {LobbyHub::kGadgetsGroup, "GadgetsGroup"},
  };
  return names;
}

}  // namespace

// Weapon categories are numbered from zero, so that a category is also its index in
// GetWeaponSlotTags.
bool LobbyHub::IsWeaponCategory(int category) {
  return category < ItemCategory::kWeaponSlotCount;
}

bool LobbyHub::IsUpgradeChainCategory(int category) {
  return ItemCategory::IsGadget(category);
}

bool LobbyHub::IsGroupedCategory(int category) {
  return category == kWeaponsGroup || category == kWearGroup || category == kGadgetsGroup;
}

bool LobbyHub::IsChainCategory(int category) {
  return ItemCategoryTable::chainsByCategory().contains(category);
}

// Maps the special groups of skins and hats to the plain category they belong to; other categories
// are their own base. A group view spans several categories, so it is logged as an error and comes
// back unchanged.
int LobbyHub::BaseCategoryOf(int category) {
  switch (category) {
    case ItemCategory::kLeagueSkins1000:
    case ItemCategory::kLeagueSkins1100:
    case ItemCategory::kLeagueSkins1200:
    case ItemCategory::kLeagueSkins1300:
    case ItemCategory::kLeagueSkins1400:
    case ItemCategory::kSkinsTabSkin:
      return ItemCategory::kSkin;
    case ItemCategory::kLeagueHat:
      return ItemCategory::kHat;
    case kWeaponsGroup:
    case kWearGroup:
    case kGadgetsGroup:
      Log::Error("A group view has no category of its own");
      return category;
    default:
      return category;
  }
}

const OrderedMap<int, std::vector<int>>& LobbyHub::groupCategories() {
  static const OrderedMap<int, std::vector<int>> groups = {
      {kWeaponsGroup,
       {ItemCategory::kPrimary, ItemCategory::kBackup, ItemCategory::kSpecial, ItemCategory::kSniper,
        ItemCategory::kHeavy, ItemCategory::kMelee}},
      {kWearGroup,
       {ItemCategory::kHat, ItemCategory::kMask, ItemCategory::kCape, ItemCategory::kBoots, ItemCategory::kSkin}},
      {kGadgetsGroup, {ItemCategory::kThrowingGadget, ItemCategory::kToolGadget, ItemCategory::kSupportGadget}},
  };
  return groups;
}

// A category without a name gives its number as text, which CategoryOfName does not turn back into
// a code.
std::string LobbyHub::CategoryName(int category) {
  const auto found = NamesByCategory().find(category);
  return found == NamesByCategory().end() ? std::to_string(category) : found->second;
}

std::optional<int> LobbyHub::CategoryOfName(const std::string& name) {
  for (const auto& [category, categoryName] : NamesByCategory()) {
    if (categoryName == name) return category;
  }
  return std::nullopt;
}

// The three group views are in the list too; a caller that wants only categories with items of
// their own has to leave them out with IsGroupedCategory.
const std::vector<int>& LobbyHub::AllCategories() {
  static const std::vector<int> all = [] {
    std::vector<int> codes;
    for (const auto& entry : NamesByCategory())
      codes.push_back(entry.first);
    return codes;
  }();
  return all;
}

// An empty result stands for a category without chains as well as for a failed read, which is
// logged and not passed on.
std::string LobbyHub::GetStoredChainSelection(int category) {
  if (!IsChainCategory(category)) return "";
  try {
    return Storage::GetString(WornSlotKeyOf(category));
  } catch (const std::exception& error) {
    Log::Error("The worn item could not be read: {}", error.what());
  }
  return "";
}

// Gives one tag for each weapon category, empty where nothing is carried. The carried weapons are
// walked once beside the slots, so they must come in rising order of category. Their categories
// count from one: weapons of categories 1 and 3 fill slots 0 and 2, the second waiting while slot
// 1 is passed over.
std::vector<std::string> LobbyHub::GetWeaponSlotTags() {
  std::vector<std::string> tags(ItemCategory::kWeaponSlotCount);
  if (!ItemManager::sharedManager) return tags;
  const ItemManager::Entries& slots = ItemManager::sharedManager->get_WeaponSlots();
  size_t next = 0;
  for (int slot = 0; slot < ItemCategory::kWeaponSlotCount; ++slot) {
    if (next >= slots.size()) break;
    const Ref<ItemPrefab> item = slots[next] && slots[next]->weapon ? slots[next]->get_Item() : nullptr;
    if (!item || item->weaponCategory != slot + 1) continue;
    if (const ItemRecord* record = ItemRegistry::GetByPrefabName(CommonUtils::GetCleanName(slots[next]->weapon))) {
      tags[slot] = record->Tag;
    }
    // Moves on even when the registry has no record of the weapon; its slot then keeps an empty
    // tag.
    ++next;
  }
  return tags;
}

Ref<Texture2D> LobbyHub::LoadSelectedItemPrefab(int category) {
  std::string tag;
  if (category >= 0 && category < ItemCategory::kWeaponSlotCount) {
    tag = GetWeaponSlotTags().at(category);
  } else if (IsChainCategory(category)) {
    if (!Instance) return nullptr;
    tag = GetStoredChainSelection(category);
  } else if (category == ItemCategory::kPet) {
    tag = DefinitionCollection::GetSavedSelection();
  } else if (IsUpgradeChainCategory(category)) {
    tag = UpgradeCatalogue::GetSlotTag(static_cast<GadgetCategory>(category));
  } else if (category > 5) {
    tag = kDefaultTag;
  }
  // An empty weapon slot or a worn item that could not be read ends here, before the registry is
  // asked for a tag that names nothing.
  if (tag.empty()) return nullptr;
  return ItemRegistry::LoadPrefab(tag, category, std::nullopt, true);
}

// The second flag counts only once the training is finished: with the first at 1 and the second at
// 0, this is true during the training and false after it.
bool LobbyHub::IsStoredFlagPairSet() {
  return Storage::GetInt(kFlagKeyA) == 1 &&
         (!TrainingState::get_IsTrainingFinished() || Storage::GetInt(kFlagKeyB) == 1);
}

}  // namespace quenzo
