#include "engine/base/log.h"
#include "game/core/definitions/storage_keys.h"
#include "game/core/util/common_utils.h"
#include "game/items/gadgets/upgrade_catalogue.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/inventory/weapon_ammo.h"
#include "game/items/pets/definition_collection.h"
#include "game/items/registry/item_registry.h"
#include "game/items/weapons/item_prefab.h"
#include "game/items/wear/item_category.h"
#include "game/items/wear/item_category_table.h"
#include "game/menus/armoury/armoury_categories.h"
#include "game/menus/armoury/lobby_hub.h"
#include "game/online/services/online_services.h"
#include "game/progression/skins/item_skin.h"
#include "game/progression/skins/item_skin_catalogue.h"
#include "game/progression/skins/skins_store.h"
#include "game/startup/training_state.h"
#include "game/storage/storage.h"

namespace quenzo {
namespace {

constexpr int kWeaponSlots = 6;
constexpr char kDefaultTag[] = "";  // Categories without a selection of their own show nothing.

bool HasWearEffects(int category) {
  return category == ItemCategory::kBoots || category == ItemCategory::kCape || category == ItemCategory::kHat ||
         category == ItemCategory::kArmour;
}

// The player whose wear effects change: the local player of a match. The armoury's own figure has none.
Ref<PlayerController> EffectTarget(bool toPlayer) {
  if (!toPlayer || !ItemManager::sharedManager) return nullptr;
  return ItemManager::sharedManager->myPlayerController;
}

void TakeOff(int category, const std::string& tag, const Ref<PlayerController>& target) {
  if (!target || !HasWearEffects(category) || tag == LobbyHub::DefaultItemForCategory(category)) return;
  const ItemCategoryTable::Effects& effects = ItemCategoryTable::EffectsOf(category);
  if (const auto found = effects.find(tag); found != effects.end() && found->second.takeOff)
    found->second.takeOff(target);
}

void PutOn(int category, const std::string& tag, const Ref<PlayerController>& target) {
  if (!target || !HasWearEffects(category)) return;
  const ItemCategoryTable::Effects& effects = ItemCategoryTable::EffectsOf(category);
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

std::string LobbyHub::WornSlotKeyOf(int category) {
  switch (category) {
    case ItemCategory::kArmour:
      return StorageKeys::get_WornSlot4Key();
    case ItemCategory::kCape:
      return StorageKeys::get_CapeSlotKey();
    case ItemCategory::kBoots:
      return StorageKeys::get_WornSlot3Key();
    case ItemCategory::kMask:
      return StorageKeys::get_WornSlot5Key();
    default:
      return StorageKeys::get_WornSlot2Key();
  }
}

std::string LobbyHub::DefaultItemForCategory(int category) {
  switch (category) {
    case ItemCategory::kArmour:
      return StorageKeys::get_WornSlot4EmptyValue();
    case ItemCategory::kCape:
      return StorageKeys::get_CapeSlotEmptyValue();
    case ItemCategory::kBoots:
      return StorageKeys::get_WornSlot3EmptyValue();
    case ItemCategory::kMask:
      return StorageKeys::get_WornSlot5EmptyValue();
    default:
      return StorageKeys::get_WornSlot2EmptyValue();
  }
}

void LobbyHub::SaveWornItem(const std::string& tag, int category) {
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
    worn = DefaultItemForCategory(base);
  }
  Storage::SetString(WornSlotKeyOf(category), worn);
  SendWornItems();
}

void LobbyHub::EquipItem(const std::string& tag, int category, bool toPlayer) {
  const std::string previous = Storage::GetString(WornSlotKeyOf(category));
  const Ref<PlayerController> target = EffectTarget(toPlayer);
  SaveWornItem(tag, category);
  if (!Instance) return;
  if (Instance->onWornItemChanged) {
    Instance->onWornItemChanged(category, previous.empty() ? DefaultItemForCategory(category) : previous,
                                GetStoredChainSelection(category));
  }
  TakeOff(category, previous, target);
  PutOn(category, tag, target);
  if (IsLobbyShown()) {
    Instance->RefreshSelectionViews();
    Instance->ForEachEnumValue(true);
  }
  RaiseWornItemChanged(tag, category, previous);
}

void LobbyHub::EquipIfDifferent(const std::string& tag, int category, bool toPlayer) {
  const std::string key = WornSlotKeyOf(category);
  if (!Storage::HasKey(key)) Storage::SetString(key, DefaultItemForCategory(category));
  if (Storage::GetString(key) == tag) return;
  EquipItem(tag, category, toPlayer);
}

// Without online services only the upload is skipped: the rest of the game still hears of the change.
void LobbyHub::UnequipCategory(int category, bool toPlayer) {
  const std::string previous = Storage::GetString(WornSlotKeyOf(category));
  const Ref<PlayerController> target = EffectTarget(toPlayer);
  const std::string none = DefaultItemForCategory(category);
  Storage::SetString(WornSlotKeyOf(category), none);
  SendWornItems();
  if (!Instance) return;
  if (Instance->onWornItemChanged) Instance->onWornItemChanged(category, previous.empty() ? none : previous, none);
  TakeOff(category, previous, target);
  if (Instance->onWornItemRemoved) Instance->onWornItemRemoved(category, previous.empty() ? none : previous);
  if (IsLobbyShown()) Instance->ForEachEnumValue(false);
  WornItemRemoved.Raise(category, previous);
}

void LobbyHub::RaiseWornItemChanged(const std::string& tag, int category, const std::string& previousTag) {
  WornItemChanged.Raise(tag, category, previousTag);
}

void LobbyHub::SaveUpgradeSlotItem(const std::string& tag, int category) {
  if (tag.empty()) {
    Log::Error("No gadget to put in the slot of {}", ArmouryCategories::CategoryName(category));
    return;
  }
  const auto slot = static_cast<GadgetCategory>(category);
  const std::string previous = UpgradeCatalogue::GetSlotTag(slot);
  Storage::SetString(UpgradeCatalogue::UpgradeSlotKey(slot), tag);
  UpgradeSlotChanged.Raise(tag, previous, category);
}

void LobbyHub::SelectPet(const std::string& petId) {
  if (petId.empty()) {
    Log::Error("No pet to select");
    return;
  }
  const Ref<DefinitionCollection> pets = DefinitionCollection::get_Instance();
  if (!pets) return;
  pets->SetSelection(petId);
  PetSelected.Raise();
}

void LobbyHub::DeselectPet(const std::string& petId) {
  if (petId.empty()) {
    Log::Error("No pet to put away");
    return;
  }
  const Ref<DefinitionCollection> pets = DefinitionCollection::get_Instance();
  if (!pets) return;
  pets->SetSelection("");
  PetDeselected.Raise();
}

void LobbyHub::SelectSkin(const std::string& skinId) {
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

// ---- The hub's Equip and Unequip.

void LobbyHub::EquipForSelection(const std::string& tag) {
  EquipItem(tag, currentSelection.category, applyToPlayer);
}

void LobbyHub::EquipSkin(const std::string& skinName) {
  UploadSkinTexture(skinName);
  NotifySkinEquipped(skinName);
}

void LobbyHub::UploadSkinTexture(const std::string& skinName) {
  SkinsStore::SelectSkin(skinName.empty() ? SkinsStore::DefaultSkinId : skinName);
  SendWornItems();
}

void LobbyHub::EquipSelection() {
  const int category = currentSelection.category;
  if (ArmouryCategories::IsWeaponCategory(category)) {
    const Ref<ItemManager> items = ItemManager::sharedManager;
    if (!items) return;
    std::string tag = ItemManager::LastOwnedInChainOrSpecial(currentSelection.tag);
    if (tag.empty()) {
      if (!items->HasNestedFlag(currentSelection.tag)) return;
      tag = currentSelection.tag;
    }
    const ItemRecord* record = ItemRegistry::GetByTag(tag);
    if (!record) return;
    ItemManager::Entry entry;
    for (const ItemManager::Entry& owned : items->get_OwnedWeapons()) {
      if (owned && CommonUtils::GetCleanName(owned->weapon) == record->PrefabName) {
        entry = owned;
        break;
      }
    }
    // A weapon bought since the last load is not among them yet.
    if (!entry) entry = items->AddOwnedWeaponByTag(tag);
    if (entry) {
      items->AddWeaponToLoadout(entry, true, true);
      items->RememberSelectedCategory(items->get_CurrentWeaponIndex());
    }
    if (onWeaponEquipped) onWeaponEquipped(tag);
    ForEachEnumValue(false);
    RefreshSelectionViews();
    RunTutorialCheck();
    return;
  }
  if (ArmouryCategories::IsChainCategory(category)) {
    const std::string tag = ItemManager::LastOwnedInChainOrSpecial(currentSelection.tag);
    if (!tag.empty()) EquipForSelection(tag);
    trainingPending = false;
  } else if (category == ItemCategory::kPet) {
    SelectPet(currentSelection.tag);
    ForEachEnumValue(false);
  } else if (category == ItemCategory::kItemSkin) {
    SelectSkin(currentSelection.tag);
    ForEachEnumValue(false);
  } else if (category == ItemCategory::kSkin) {
    EquipSkin(currentSelection.tag);
    ForEachEnumValue(true);
  } else if (ArmouryCategories::IsUpgradeChainCategory(category)) {
    SaveUpgradeSlotItem(currentSelection.tag, category);
    ForEachEnumValue(false);
  }
  RefreshSelectionViews();
  RunTutorialCheck();
}

void LobbyHub::UnequipSelection() {
  const int category = currentSelection.category;
  if (ArmouryCategories::IsChainCategory(category)) {
    UnequipCategory(category, applyToPlayer);
  } else if (category == ItemCategory::kPet) {
    DeselectPet(currentSelection.tag);
  } else if (category == ItemCategory::kItemSkin) {
    ItemSkinCatalogue::ResetSelection(currentSelection.tag);
  }
  RefreshSelectionViews();
  ForEachEnumValue(false);
}

std::string LobbyHub::GetStoredChainSelection(int category) {
  if (!ArmouryCategories::IsChainCategory(category)) return "";
  try {
    return Storage::GetString(WornSlotKeyOf(category));
  } catch (const std::exception& error) {
    Log::Error("The worn item could not be read: {}", error.what());
  }
  return "";
}

std::vector<std::string> LobbyHub::GetWeaponSlotTags() {
  std::vector<std::string> tags(kWeaponSlots);
  if (!ItemManager::sharedManager) return tags;
  const ItemManager::Entries& slots = ItemManager::sharedManager->get_WeaponSlots();
  size_t next = 0;
  for (int slot = 0; slot < kWeaponSlots; ++slot) {
    if (next >= slots.size()) break;
    const Ref<ItemPrefab> item = slots[next] && slots[next]->weapon ? slots[next]->get_Item() : nullptr;
    if (!item || item->weaponCategory != slot + 1) continue;
    if (const ItemRecord* record = ItemRegistry::GetByPrefabName(CommonUtils::GetCleanName(slots[next]->weapon))) {
      tags[slot] = record->Tag;
    }
    ++next;
  }
  return tags;
}

Ref<Texture2D> LobbyHub::LoadSelectedItemPrefab(int category) {
  std::string tag;
  if (category >= 0 && category < kWeaponSlots) {
    tag = GetWeaponSlotTags().at(category);
  } else if (ArmouryCategories::IsChainCategory(category)) {
    if (!Instance) return nullptr;
    tag = GetStoredChainSelection(category);
  } else if (category == ItemCategory::kPet) {
    tag = DefinitionCollection::GetSavedSelection();
  } else if (ArmouryCategories::IsUpgradeChainCategory(category)) {
    tag = UpgradeCatalogue::GetSlotTag(static_cast<GadgetCategory>(category));
  } else if (category > 5) {
    tag = kDefaultTag;
  }
  if (tag.empty()) return nullptr;
  return ItemRegistry::LoadPrefab(tag, category, std::nullopt, true);
}

}  // namespace quenzo
