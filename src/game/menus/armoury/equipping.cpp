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
#include "game/menus/armoury/worn_items.h"
#include "game/online/services/online_services.h"
#include "game/progression/skins/item_skin.h"
#include "game/progression/skins/item_skin_catalogue.h"
#include "game/progression/skins/skins_store.h"
#include "game/startup/training_state.h"
#include "game/storage/storage.h"

namespace quenzo {

void LobbyHub::EquipForSelection(const std::string& tag) {
  WornItems::EquipItem(tag, currentSelection.category, applyToPlayer);
}

void LobbyHub::EquipSkin(const std::string& skinName) {
  WornItems::UploadSkinTexture(skinName);
  NotifySkinEquipped(skinName);
}

void LobbyHub::EquipSelection() {
  const int category = currentSelection.category;
  if (ArmouryCategories::IsWeaponCategory(category)) {
    const Ref<ItemManager> items = ItemManager::sharedManager;
    if (!items) return;
    std::string tag = ItemManager::LastOwnedInChainOrSpecial(currentSelection.tag);
    if (tag.empty()) {
      if (!items->IsOnTrial(currentSelection.tag)) return;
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
    RefreshCategoryCells();
    RefreshSelectionViews();
    CheckTour();
    return;
  }
  if (ArmouryCategories::IsChainCategory(category)) {
    const std::string tag = ItemManager::LastOwnedInChainOrSpecial(currentSelection.tag);
    if (!tag.empty()) EquipForSelection(tag);
    trainingPending = false;
  } else if (category == ItemCategory::kPet) {
    WornItems::SelectPet(currentSelection.tag);
    RefreshCategoryCells();
  } else if (category == ItemCategory::kItemSkin) {
    WornItems::SelectSkin(currentSelection.tag);
    RefreshCategoryCells();
  } else if (category == ItemCategory::kSkin) {
    EquipSkin(currentSelection.tag);
    RefreshCategoryCells();
  } else if (ArmouryCategories::IsUpgradeChainCategory(category)) {
    WornItems::SaveUpgradeSlotItem(currentSelection.tag, category);
    RefreshCategoryCells();
  }
  RefreshSelectionViews();
  CheckTour();
}

void LobbyHub::UnequipSelection() {
  const int category = currentSelection.category;
  if (ArmouryCategories::IsChainCategory(category)) {
    WornItems::UnequipCategory(category, applyToPlayer);
  } else if (category == ItemCategory::kPet) {
    WornItems::DeselectPet(currentSelection.tag);
  } else if (category == ItemCategory::kItemSkin) {
    ItemSkinCatalogue::ResetSelection(currentSelection.tag);
  }
  RefreshSelectionViews();
  RefreshCategoryCells();
}

}  // namespace quenzo
