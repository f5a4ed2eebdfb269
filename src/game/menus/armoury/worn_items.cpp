/*
 * Stores what the player wears, carries and has chosen, and tells the rest of the game. For worn
 * items EquipItem saves the tag through SaveWornItem, which also uploads the appearance, then
 * tells the hub, swaps the effects on the match's local player and raises the change event;
 * UnequipCategory runs much the same course with the category's empty value. Gadgets, pets and
 * skins have shorter paths of their own. On the reading side, GetWeaponSlotTags and
 * LoadSelectedItemPrefab turn slots back into tags and pictures.
 */
#include "game/menus/armoury/worn_items.h"

#include "engine/base/log.h"
#include "game/core/definitions/item_storage_keys.h"
#include "game/core/util/common_utils.h"
#include "game/items/gadgets/upgrade_catalogue.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/inventory/weapon_ammo.h"
#include "game/items/pets/definition_collection.h"
#include "game/items/registry/item_registry.h"
#include "game/items/weapons/item_prefab.h"
#include "game/items/wear/item_category.h"
#include "game/items/wear/item_category_table.h"
#include "game/match/player/player_controller.h"
#include "game/menus/armoury/armoury_categories.h"
#include "game/menus/armoury/armoury_choice.h"
#include "game/menus/armoury/armoury_visibility.h"
#include "game/menus/armoury/lobby_hub.h"
#include "game/online/services/online_services.h"
#include "game/progression/skins/item_skin.h"
#include "game/progression/skins/item_skin_catalogue.h"
#include "game/progression/skins/skins_store.h"
#include "game/startup/training_state.h"
#include "game/storage/storage.h"

namespace quenzo {
namespace {

constexpr char kDefaultTag[] = "";  // Categories without a selection of their own show nothing.

// Masks have no effects to put on or take off, so TakeOff and PutOn pass them over.
bool HasWearEffects(int category) {
  return category == ItemCategory::kBoots || category == ItemCategory::kCape || category == ItemCategory::kHat ||
         category == ItemCategory::kArmour;
}

// The player whose wear effects change: the local player of a match. The armoury's own figure has none.
Ref<PlayerController> EffectTarget(bool toPlayer) {
  if (!toPlayer || !ItemManager::sharedManager) return nullptr;
  return PlayerController::Local();
}

void TakeOff(int category, const std::string& tag, const Ref<PlayerController>& target) {
  // The category's empty value stands for nothing worn, so there is nothing to undo.
  if (!target || !HasWearEffects(category) || tag == WornItems::DefaultItemForCategory(category)) return;
  const ItemCategoryTable::Effects& effects = ItemCategoryTable::EffectsOf(category);
  if (const auto found = effects.find(tag); found != effects.end() && found->second.takeOff)
    found->second.takeOff(target);
}

void PutOn(int category, const std::string& tag, const Ref<PlayerController>& target) {
  if (!target || !HasWearEffects(category)) return;
  const ItemCategoryTable::Effects& effects = ItemCategoryTable::EffectsOf(category);
  // Both the tag's entry and its handler may be missing; the item is then worn without effect.
  if (const auto found = effects.find(tag); found != effects.end() && found->second.putOn) found->second.putOn(target);
}

void SendWornItems() {
  if (OnlineServices::Instance) {
    OnlineServices::Instance->UploadAppearance();
  } else {
    Log::Warning("The worn items are not sent: there are no online services");
  }
}

}  // namespace

// Any category not listed gets the hat's key, and from DefaultItemForCategory the hat's empty
// value, so a caller must make sure of a wear category first.
std::string WornItems::WornSlotKeyOf(int category) {
  switch (category) {
    case ItemCategory::kArmour:
      return ItemStorageKeys::get_WornArmourKey();
    case ItemCategory::kCape:
      return ItemStorageKeys::get_WornCapeKey();
    case ItemCategory::kBoots:
      return ItemStorageKeys::get_WornBootsKey();
    case ItemCategory::kMask:
      return ItemStorageKeys::get_WornMaskKey();
    default:
      return ItemStorageKeys::get_WornHatKey();
  }
}

std::string WornItems::DefaultItemForCategory(int category) {
  switch (category) {
    case ItemCategory::kArmour:
      return ItemStorageKeys::get_WornArmourEmptyValue();
    case ItemCategory::kCape:
      return ItemStorageKeys::get_CapeSlotEmptyValue();
    case ItemCategory::kBoots:
      return ItemStorageKeys::get_WornBootsEmptyValue();
    case ItemCategory::kMask:
      return ItemStorageKeys::get_WornMaskEmptyValue();
    default:
      return ItemStorageKeys::get_WornHatEmptyValue();
  }
}

// Refuses group views and categories that are not worn, leaving the stored item as it was. An
// empty tag is logged and the category's empty value saved in its place, so that no blank is
// stored.
void WornItems::SaveWornItem(const std::string& tag, int category) {
  if (ArmouryCategories::IsGroupedCategory(category)) {
    Log::Error("\"{}\" cannot be worn from the group view {}", tag, ArmouryCategories::CategoryName(category));
    return;
  }
  const int base = ArmouryCategories::BaseCategoryOf(category);
  if (!ArmouryCategories::IsChainCategory(base)) {
    Log::Error("\"{}\" cannot be worn: {} is no worn category", tag, ArmouryCategories::CategoryName(category));
    return;
  }
  std::string worn = tag;
  if (worn.empty()) {
    Log::Error("Nothing to wear in {}; taking it off instead", ArmouryCategories::CategoryName(category));
    worn = WornItems::DefaultItemForCategory(base);
  }
  Storage::SetString(WornItems::WornSlotKeyOf(category), worn);
  SendWornItems();
}

void WornItems::EquipItem(const std::string& tag, int category, bool toPlayer) {
  // Read before the save below overwrites it; the callbacks and TakeOff need the old item.
  const std::string previous = Storage::GetString(WornItems::WornSlotKeyOf(category));
  const Ref<PlayerController> target = EffectTarget(toPlayer);
  WornItems::SaveWornItem(tag, category);
  // Without a hub the item is stored and uploaded, but no callback, effect or event follows.
  if (!LobbyHub::Instance) return;
  // The hub hears the stored value, read back after the save, and the empty value in place of a
  // blank previous one; the event at the end gets tag and previous as they are.
  if (LobbyHub::Instance->onWornItemChanged) {
    LobbyHub::Instance->onWornItemChanged(category,
                                          previous.empty() ? WornItems::DefaultItemForCategory(category) : previous,
                                          WornItems::GetStoredChainSelection(category));
  }
  // The old item's effects come off before the new one's go on, so that the two are not in force
  // at once.
  TakeOff(category, previous, target);
  PutOn(category, tag, target);
  if (ArmouryVisibility::IsLobbyShown()) {
    LobbyHub::Instance->get_Choice()->RefreshViews();
    LobbyHub::Instance->RefreshCategoryCells();
  }
  WornItems::RaiseWornItemChanged(tag, category, previous);
}

void WornItems::EquipIfDifferent(const std::string& tag, int category, bool toPlayer) {
  const std::string key = WornItems::WornSlotKeyOf(category);
  // A missing key is given the empty value first. Asking for that very value then ends at the next
  // line, with no upload and no event.
  if (!Storage::HasKey(key)) Storage::SetString(key, WornItems::DefaultItemForCategory(category));
  if (Storage::GetString(key) == tag) return;
  WornItems::EquipItem(tag, category, toPlayer);
}

// Without online services only the upload is skipped: the rest of the game still hears of the change.
void WornItems::UnequipCategory(int category, bool toPlayer) {
  const std::string previous = Storage::GetString(WornItems::WornSlotKeyOf(category));
  const Ref<PlayerController> target = EffectTarget(toPlayer);
  const std::string none = WornItems::DefaultItemForCategory(category);
  Storage::SetString(WornItems::WornSlotKeyOf(category), none);
  SendWornItems();
  if (!LobbyHub::Instance) return;
  if (LobbyHub::Instance->onWornItemChanged)
    LobbyHub::Instance->onWornItemChanged(category, previous.empty() ? none : previous, none);
  TakeOff(category, previous, target);
  // This second callback tells a removal from an exchange, since onWornItemChanged is called for
  // both.
  if (LobbyHub::Instance->onWornItemRemoved)
    LobbyHub::Instance->onWornItemRemoved(category, previous.empty() ? none : previous);
  if (ArmouryVisibility::IsLobbyShown()) LobbyHub::Instance->RefreshCategoryCells();
  WornItems::WornItemRemoved.Raise(category, previous);
}

void WornItems::RaiseWornItemChanged(const std::string& tag, int category, const std::string& previousTag) {
  WornItems::WornItemChanged.Raise(tag, category, previousTag);
}

void WornItems::SaveUpgradeSlotItem(const std::string& tag, int category) {
  if (tag.empty()) {
    Log::Error("No gadget to put in the slot of {}", ArmouryCategories::CategoryName(category));
    return;
  }
  // Slot and category share their numbers, so the category must be a GadgetCategory value.
  const auto slot = static_cast<GadgetCategory>(category);
  const std::string previous = UpgradeCatalogue::GetSlotTag(slot);
  Storage::SetString(UpgradeCatalogue::UpgradeSlotKey(slot), tag);
  WornItems::UpgradeSlotChanged.Raise(tag, previous, category);
}

void WornItems::SelectPet(const std::string& petId) {
  if (petId.empty()) {
    Log::Error("No pet to select");
    return;
  }
  const Ref<DefinitionCollection> pets = DefinitionCollection::get_Instance();
  // Without the collection nothing is selected and PetSelected is not raised.
  if (!pets) return;
  pets->SetSelection(petId);
  WornItems::PetSelected.Raise();
}

void WornItems::DeselectPet(const std::string& petId) {
  if (petId.empty()) {
    Log::Error("No pet to put away");
    return;
  }
  const Ref<DefinitionCollection> pets = DefinitionCollection::get_Instance();
  if (!pets) return;
  pets->SetSelection("");
  WornItems::PetDeselected.Raise();
}

void WornItems::SelectSkin(const std::string& skinId) {
  // Unknown skin, refusal and exception are all logged and go no further, so a caller is not told
  // of a failure.
  try {
    const ItemSkin* skin = ItemSkinCatalogue::FindById(skinId);
    if (!skin) {
      Log::Error("There is no weapon skin \"{}\"", skinId);
      return;
    }
    if (!ItemSkinCatalogue::SelectForItem(skinId, skin->BaseItemName())) {
      Log::Error("The weapon skin \"{}\" could not be chosen", skinId);
    }
  } catch (const std::exception& error) {
    Log::Error("Choosing the weapon skin \"{}\" failed: {}", skinId, error.what());
  }
}

void WornItems::UploadSkinTexture(const std::string& skinName) {
  // An empty name selects the default skin, and the appearance is uploaded in either case.
  SkinsStore::SelectSkin(skinName.empty() ? SkinsStore::DefaultSkinId : skinName);
  SendWornItems();
}

// An empty string answers both for a category outside the chains and for a storage that fails to
// read.
std::string WornItems::GetStoredChainSelection(int category) {
  if (!ArmouryCategories::IsChainCategory(category)) return "";
  try {
    return Storage::GetString(WornItems::WornSlotKeyOf(category));
  } catch (const std::exception& error) {
    Log::Error("The worn item could not be read: {}", error.what());
  }
  return "";
}

// Entries and slots are walked side by side, the entry moving on only once it is placed. With
// entries of weaponCategory 1 and 3, slot 0 takes the first, slot 1 stays empty as 3 is not 1 + 1,
// and slot 2 takes the second. This relies on entries sorted by category, each with a weapon and
// an item.
std::vector<std::string> WornItems::GetWeaponSlotTags() {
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
    // The entry counts as placed even when the registry does not know it; its tag then stays
    // empty.
    ++next;
  }
  return tags;
}

Ref<Texture2D> WornItems::LoadSelectedItemPrefab(int category) {
  std::string tag;
  // The weapon range is tested first, which also keeps at() within the list. A category that ends
  // with an empty tag gives null without asking the registry.
  if (category >= 0 && category < ItemCategory::kWeaponSlotCount) {
    tag = WornItems::GetWeaponSlotTags().at(category);
  } else if (ArmouryCategories::IsChainCategory(category)) {
    if (!LobbyHub::Instance) return nullptr;
    tag = WornItems::GetStoredChainSelection(category);
  } else if (category == ItemCategory::kPet) {
    tag = DefinitionCollection::GetSavedSelection();
  } else if (ArmouryCategories::IsUpgradeChainCategory(category)) {
    tag = UpgradeCatalogue::GetSlotTag(static_cast<GadgetCategory>(category));
  } else if (category >= ItemCategory::kWeaponSlotCount) {
    tag = kDefaultTag;
  }
  if (tag.empty()) return nullptr;
  return ItemRegistry::LoadPrefab(tag, category, std::nullopt, true);
}

}  // namespace quenzo
