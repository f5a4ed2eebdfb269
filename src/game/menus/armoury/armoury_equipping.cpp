/*
 * Makes the item chosen in the armoury the one carried or worn, or takes it off again. Both ways
 * start from the hub's current choice, whose category picks the branch; ItemManager takes the
 * weapons, and WornItems and the skin catalogue the rest. Afterwards the views are refreshed and,
 * after equipping, the guided visit checks whether it can move on. A weapon that is neither owned
 * nor on trial leaves early, before any of that.
 */
#include "game/menus/armoury/armoury_equipping.h"

#include "engine/base/log.h"
#include "game/core/util/common_utils.h"
#include "game/items/gadgets/upgrade_catalogue.h"
#include "game/items/inventory/chain_ownership.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/inventory/weapon_ammo.h"
#include "game/items/inventory/weapon_trials.h"
#include "game/items/pets/definition_collection.h"
#include "game/items/registry/item_record.h"
#include "game/items/registry/item_registry.h"
#include "game/items/weapons/item_prefab.h"
#include "game/items/wear/item_category.h"
#include "game/items/wear/item_category_table.h"
#include "game/menus/armoury/armoury_categories.h"
#include "game/menus/armoury/armoury_choice.h"
#include "game/menus/armoury/armoury_tour.h"
#include "game/menus/armoury/lobby_hub.h"
#include "game/menus/armoury/worn_items.h"
#include "game/online/services/online_services.h"
#include "game/progression/skins/item_skin.h"
#include "game/progression/skins/item_skin_catalogue.h"
#include "game/progression/skins/skins_store.h"
#include "game/startup/training_state.h"
#include "game/storage/storage.h"

namespace quenzo {

QUENZO_REGISTER(ArmouryEquipping);

void ArmouryEquipping::Describe(Schema<ArmouryEquipping>& schema) {
  schema.Required("hub", &ArmouryEquipping::hub)
      .Method("EquipSelection", &ArmouryEquipping::EquipSelection)
      .Method("UnequipSelection", &ArmouryEquipping::UnequipSelection);
}

void ArmouryEquipping::CheckTour() {
  if (const Ref<ArmouryTour> tour = hub->get_Tour()) tour->Check();
}

// The category comes from the current choice and not from the tag, so the tag must belong to the
// category that is chosen when this is called.
void ArmouryEquipping::EquipForSelection(const std::string& tag) {
  WornItems::EquipItem(tag, hub->get_Choice()->get_Current().category, hub->applyToPlayer);
}

void ArmouryEquipping::EquipSkin(const std::string& skinName) {
  WornItems::UploadSkinTexture(skinName);
  hub->NotifySkinEquipped(skinName);
}

void ArmouryEquipping::EquipSelection() {
  const Ref<ArmouryChoice> choice = hub->get_Choice();
  const int category = choice->get_Current().category;
  if (ArmouryCategories::IsWeaponCategory(category)) {
    const Ref<ItemManager> items = ItemManager::sharedManager;
    if (!items) return;
    // The chosen card may be a step of the chain that is not owned, so the tag equipped can differ
    // from the tag chosen. When the chain yields nothing, only a weapon on trial goes on, under
    // its own tag.
    std::string tag = ChainOwnership::LastOwnedInChainOrSpecial(choice->get_Current().tag);
    if (tag.empty()) {
      if (!WeaponTrials::IsOnTrial(choice->get_Current().tag)) return;
      tag = choice->get_Current().tag;
    }
    const ItemRecord* record = ItemRegistry::GetByTag(tag);
    if (!record) return;
    ItemManager::Entry entry;
    // Owned entries are matched to the record by the clean name of their weapon object, not by
    // tag.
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
      // The index is read after the weapon has joined the loadout, so it is the one that call
      // leaves behind.
      items->RememberSelectedCategory(items->get_CurrentWeaponIndex());
    }
    if (hub->onWeaponEquipped) hub->onWeaponEquipped(tag);
    hub->RefreshCategoryCells();
    choice->RefreshViews();
    CheckTour();
    return;
  }
  if (ArmouryCategories::IsChainCategory(category)) {
    const std::string tag = ChainOwnership::LastOwnedInChainOrSpecial(choice->get_Current().tag);
    if (!tag.empty()) EquipForSelection(tag);
    // Cleared even when the chain yielded nothing to wear: while this flag stands, the back key
    // keeps the player in the armoury.
    hub->set_TrainingPending(false);
  } else if (category == ItemCategory::kPet) {
    WornItems::SelectPet(choice->get_Current().tag);
    hub->RefreshCategoryCells();
  } else if (category == ItemCategory::kItemSkin) {
    WornItems::SelectSkin(choice->get_Current().tag);
    hub->RefreshCategoryCells();
  } else if (category == ItemCategory::kSkin) {
    EquipSkin(choice->get_Current().tag);
    hub->RefreshCategoryCells();
  } else if (ArmouryCategories::IsUpgradeChainCategory(category)) {
    WornItems::SaveUpgradeSlotItem(choice->get_Current().tag, category);
    hub->RefreshCategoryCells();
  }
  choice->RefreshViews();
  CheckTour();
}

void ArmouryEquipping::UnequipSelection() {
  const Ref<ArmouryChoice> choice = hub->get_Choice();
  const int category = choice->get_Current().category;
  // Weapons, character skins and gadgets match no branch here: nothing is taken off, and only the
  // views and cells are refreshed.
  if (ArmouryCategories::IsChainCategory(category)) {
    WornItems::UnequipCategory(category, hub->applyToPlayer);
  } else if (category == ItemCategory::kPet) {
    WornItems::DeselectPet(choice->get_Current().tag);
  } else if (category == ItemCategory::kItemSkin) {
    ItemSkinCatalogue::ResetSelection(choice->get_Current().tag);
  }
  choice->RefreshViews();
  hub->RefreshCategoryCells();
}

}  // namespace quenzo
