/*
 * Puts on or takes off the item chosen in the armoury, with a branch for each kind of category.
 * Weapons go into the item manager's loadout and leave EquipSelection early; the other kinds go
 * through WornItems or EquipSkin. Both directions end by refreshing the views, so that they show
 * the new state, and equipping then calls CheckTour.
 */
#include "engine/base/log.h"
#include "game/core/util/common_utils.h"
#include "game/items/gadgets/upgrade_catalogue.h"
#include "game/items/inventory/chain_ownership.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/inventory/weapon_ammo.h"
#include "game/items/inventory/weapon_trials.h"
#include "game/items/pets/definition_collection.h"
#include "game/items/registry/item_registry.h"
#include "game/items/weapons/item_prefab.h"
#include "game/items/wear/item_category.h"
#include "game/items/wear/item_category_table.h"
#include "game/menus/armoury/armoury_categories.h"
#include "game/menus/armoury/armoury_choice.h"
#include "game/menus/armoury/lobby_hub.h"
#include "game/menus/armoury/worn_items.h"
#include "game/online/services/online_services.h"
#include "game/progression/skins/item_skin.h"
#include "game/progression/skins/item_skin_catalogue.h"
#include "game/progression/skins/skins_store.h"
#include "game/startup/training_state.h"
#include "game/storage/storage.h"

namespace quenzo {

// The category comes from the current choice and not from the tag, so the tag has to belong to the
// chosen item's category.
void LobbyHub::EquipForSelection(const std::string& tag) {
  WornItems::EquipItem(tag, choice->get_Current().category, applyToPlayer);
}

void LobbyHub::EquipSkin(const std::string& skinName) {
  WornItems::UploadSkinTexture(skinName);
  NotifySkinEquipped(skinName);
}

void LobbyHub::EquipSelection() {
  const int category = choice->get_Current().category;
  if (ArmouryCategories::IsWeaponCategory(category)) {
    const Ref<ItemManager> items = ItemManager::sharedManager;
    if (!items) return;
    // What is equipped may differ from what was chosen: the chain lookup can return another tag
    // for the chosen item.
    std::string tag = ChainOwnership::LastOwnedInChainOrSpecial(choice->get_Current().tag);
    if (tag.empty()) {
      // Reached only when the lookup gave nothing. A weapon on trial is then equipped under its
      // own tag; any other ends the call with nothing changed or refreshed.
      if (!WeaponTrials::IsOnTrial(choice->get_Current().tag)) return;
      tag = choice->get_Current().tag;
    }
    const ItemRecord* record = ItemRegistry::GetByTag(tag);
    if (!record) return;
    ItemManager::Entry entry;
    for (const ItemManager::Entry& owned : items->get_OwnedWeapons()) {
      // An entry carries a weapon object and no tag to compare here, so it is matched by the
      // object's cleaned name. The first match wins.
      if (owned && CommonUtils::GetCleanName(owned->weapon) == record->PrefabName) {
        entry = owned;
        break;
      }
    }
    // A weapon bought since the last load is not among them yet.
    if (!entry) entry = items->AddOwnedWeaponByTag(tag);
    // Adding may still give no entry. The loadout then stays as it was, but the callback and the
    // refreshes below run all the same.
    if (entry) {
      items->AddWeaponToLoadout(entry, true, true);
      // The index is asked for after the loadout has changed, so that the category remembered goes
      // with the new weapon.
      items->RememberSelectedCategory(items->get_CurrentWeaponIndex());
    }
    if (onWeaponEquipped) onWeaponEquipped(tag);
    RefreshCategoryCells();
    choice->RefreshViews();
    CheckTour();
    return;
  }
  if (ArmouryCategories::IsChainCategory(category)) {
    const std::string tag = ChainOwnership::LastOwnedInChainOrSpecial(choice->get_Current().tag);
    if (!tag.empty()) EquipForSelection(tag);
    // Cleared even when the chain lookup gave no tag and nothing was put on.
    trainingPending = false;
  } else if (category == ItemCategory::kPet) {
    WornItems::SelectPet(choice->get_Current().tag);
    RefreshCategoryCells();
  } else if (category == ItemCategory::kItemSkin) {
    WornItems::SelectSkin(choice->get_Current().tag);
    RefreshCategoryCells();
  } else if (category == ItemCategory::kSkin) {
    EquipSkin(choice->get_Current().tag);
    RefreshCategoryCells();
  } else if (ArmouryCategories::IsUpgradeChainCategory(category)) {
    WornItems::SaveUpgradeSlotItem(choice->get_Current().tag, category);
    RefreshCategoryCells();
  }
  choice->RefreshViews();
  CheckTour();
}

// Chain categories, pets and weapon skins can be taken off; for other categories only the views
// and cells are refreshed.
void LobbyHub::UnequipSelection() {
  const int category = choice->get_Current().category;
  if (ArmouryCategories::IsChainCategory(category)) {
    WornItems::UnequipCategory(category, applyToPlayer);
  } else if (category == ItemCategory::kPet) {
    WornItems::DeselectPet(choice->get_Current().tag);
  } else if (category == ItemCategory::kItemSkin) {
    ItemSkinCatalogue::ResetSelection(choice->get_Current().tag);
  }
  choice->RefreshViews();
  RefreshCategoryCells();
}

}  // namespace quenzo
