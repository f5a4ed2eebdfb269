/*
 * Ties the weapons' fixed roles to the prefab names and tags in ItemTagTable, and derives key
 * tables and sets of restricted weapons from the registry. The derived tables are built at their
 * first use and kept in function-local statics, so a later change in the registry does not reach
 * them. The restricted prefab names are built from the restricted tags, so asking for the names
 * builds both.
 */
#include "game/items/inventory/inventory_helpers.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/registry/item_registry.h"
#include "game/items/registry/item_tag_table.h"

namespace quenzo {

const std::string& ItemManager::DefaultPrimaryName() {
  return ItemTagTable::PrefabName(ItemTagTable::kDefaultPrimary);
}

const std::string& ItemManager::CampaignPrizeName() {
  return ItemTagTable::PrefabName(ItemTagTable::kCampaignPrize);
}

const std::string& ItemManager::DefaultSpecialName() {
  return ItemTagTable::PrefabName(ItemTagTable::kDefaultSpecial);
}

const std::string& ItemManager::SignInRewardName() {
  return ItemTagTable::PrefabName(ItemTagTable::kSignInReward);
}

const std::string& ItemManager::DefaultBackupName() {
  return ItemTagTable::PrefabName(ItemTagTable::kDefaultBackup);
}

const std::string& ItemManager::DefaultMeleeName() {
  return ItemTagTable::PrefabName(ItemTagTable::kDefaultMelee);
}

const std::string& ItemManager::CampaignPrimaryName() {
  return ItemTagTable::PrefabName(ItemTagTable::kCampaignPrimary);
}

// Takes the last entry, so the order of the campaign finds decides the answer, and the list must
// not be empty.
const std::string& ItemManager::BestCampaignFindName() {
  return ItemTagTable::CampaignFinds().back();
}

const std::string& ItemManager::DefaultSniperName() {
  return ItemTagTable::PrefabName(ItemTagTable::kDefaultSniper);
}

const std::string& ItemManager::lastDefaultName() {
  return ItemTagTable::PrefabName(ItemTagTable::kDefaultHeavy);
}

const std::string& ItemManager::fallbackWeaponName() {
  return ItemTagTable::PrefabName(ItemTagTable::kPeacefulMelee);
}

// Gives a tag, not a prefab name. It belongs to the same weapon that DefaultBackupName names.
const std::string& ItemManager::GetDefaultWeaponTag() {
  return ItemTagTable::Tag(ItemTagTable::kDefaultBackup);
}

const OrderedMap<std::string, std::string>& ItemManager::altKeyByTag() {
  static const auto table = [] {
    OrderedMap<std::string, std::string> keys;
    ItemRegistry::FillAltKeyByTag(keys);
    return keys;
  }();
  return table;
}

const OrderedMap<std::string, std::string>& ItemManager::storageKeyByAltKey() {
  static const auto table = [] {
    OrderedMap<std::string, std::string> keys;
    ItemRegistry::FillStorageKeyByAltKey(keys);
    return keys;
  }();
  return table;
}

// Looks among the keys of the table, not its values, so a storage key is not taken for an
// alternative key.
bool ItemManager::IsAltKey(const std::string& key) {
  return storageKeyByAltKey().contains(key);
}

const ItemManager::Tags& ItemManager::reservedTags() {
  return ItemTagTable::RewardTags();
}

// The sign-in reward is tested apart because reservedTags returns the reward tags alone.
bool ItemManager::IsReservedTag(const std::string& tag) {
  return inventory::Contains(reservedTags(), tag) || tag == ItemTagTable::Tag(ItemTagTable::kSignInReward);
}

const std::set<std::string>& ItemManager::GetRestrictedTags() {
  static const auto restricted = [] {
    const Tags retired = inventory::TableList("retired");
    std::set<std::string> tags;
    // Only tags of registry records get in: a retired tag without a record is left out.
    // GetRestrictedPrefabNames relies on this when it uses the looked-up record without a null
    // check.
    for (const ItemRecord& record : ItemRegistry::get_Records()) {
      if (record.Withheld || inventory::Contains(retired, record.Tag)) tags.insert(record.Tag);
    }
    return tags;
  }();
  return restricted;
}

const std::set<std::string>& ItemManager::GetRestrictedPrefabNames() {
  static const auto restricted = [] {
    std::set<std::string> names;
    for (const std::string& tag : GetRestrictedTags()) {
      names.insert(ItemRegistry::GetByTag(tag)->PrefabName);
    }
    return names;
  }();
  return restricted;
}

}  // namespace quenzo
