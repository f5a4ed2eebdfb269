/*
 * Gives names and tags to the weapons that the game refers to directly, by putting the item
 * table's constants through its lookups. The key tables and the restricted sets are built inside
 * function-local statics: the first call fills them from the registry, and later calls return the
 * same object. Whatever the registry held at that first call therefore stays in force.
 */
#include "game/items/inventory/fixed_weapons.h"

#include "game/items/inventory/inventory_helpers.h"
#include "game/items/registry/item_registry.h"
#include "game/items/registry/item_tag_table.h"

namespace quenzo {

const std::string& FixedWeapons::DefaultPrimaryName() {
  return ItemTagTable::PrefabName(ItemTagTable::kDefaultPrimary);
}

const std::string& FixedWeapons::CampaignPrizeName() {
  return ItemTagTable::PrefabName(ItemTagTable::kCampaignPrize);
}

const std::string& FixedWeapons::DefaultSpecialName() {
  return ItemTagTable::PrefabName(ItemTagTable::kDefaultSpecial);
}

const std::string& FixedWeapons::SignInRewardName() {
  return ItemTagTable::PrefabName(ItemTagTable::kSignInReward);
}

const std::string& FixedWeapons::DefaultBackupName() {
  return ItemTagTable::PrefabName(ItemTagTable::kDefaultBackup);
}

const std::string& FixedWeapons::DefaultMeleeName() {
  return ItemTagTable::PrefabName(ItemTagTable::kDefaultMelee);
}

const std::string& FixedWeapons::CampaignPrimaryName() {
  return ItemTagTable::PrefabName(ItemTagTable::kCampaignPrimary);
}

const std::string& FixedWeapons::BestCampaignFindName() {
  // The last entry counts as the best, so the order of the list matters and it must not be empty.
  return ItemTagTable::CampaignFinds().back();
}

const std::string& FixedWeapons::DefaultSniperName() {
  return ItemTagTable::PrefabName(ItemTagTable::kDefaultSniper);
}

const std::string& FixedWeapons::lastDefaultName() {
  return ItemTagTable::PrefabName(ItemTagTable::kDefaultHeavy);
}

const std::string& FixedWeapons::fallbackWeaponName() {
  return ItemTagTable::PrefabName(ItemTagTable::kPeacefulMelee);
}

const std::string& FixedWeapons::GetDefaultWeaponTag() {
  return ItemTagTable::Tag(ItemTagTable::kDefaultBackup);
}

const OrderedMap<std::string, std::string>& FixedWeapons::altKeyByTag() {
  static const auto table = [] {
    OrderedMap<std::string, std::string> keys;
    ItemRegistry::FillAltKeyByTag(keys);
    return keys;
  }();
  return table;
}

// The second half of a two-step lookup: altKeyByTag leads from a tag to its alt key, and this
// table from the alt key to the storage key. BoughtMark walks both.
const OrderedMap<std::string, std::string>& FixedWeapons::storageKeyByAltKey() {
  static const auto table = [] {
    OrderedMap<std::string, std::string> keys;
    ItemRegistry::FillStorageKeyByAltKey(keys);
    return keys;
  }();
  return table;
}

bool FixedWeapons::IsAltKey(const std::string& key) {
  return storageKeyByAltKey().contains(key);
}

const FixedWeapons::Tags& FixedWeapons::reservedTags() {
  return ItemTagTable::RewardTags();
}

bool FixedWeapons::IsReservedTag(const std::string& tag) {
  // The sign-in reward is tested by itself, so it counts as reserved whether or not the reward
  // tags list it.
  return inventory::Contains(reservedTags(), tag) || tag == ItemTagTable::Tag(ItemTagTable::kSignInReward);
}

const std::set<std::string>& FixedWeapons::GetRestrictedTags() {
  static const auto restricted = [] {
    const Tags retired = inventory::TableList("retired");
    std::set<std::string> tags;
    for (const ItemRecord& record : ItemRegistry::get_Records()) {
      // Either the record's own flag or the "retired" list is enough. A listed tag without a
      // record adds nothing, since the loop goes over records.
      if (record.Withheld || inventory::Contains(retired, record.Tag)) tags.insert(record.Tag);
    }
    return tags;
  }();
  return restricted;
}

const std::set<std::string>& FixedWeapons::GetRestrictedPrefabNames() {
  static const auto restricted = [] {
    std::set<std::string> names;
    for (const std::string& tag : GetRestrictedTags()) {
      // These tags were all taken from registry records, which is why the result of GetByTag is
      // used without a null test.
      names.insert(ItemRegistry::GetByTag(tag)->PrefabName);
    }
    return names;
  }();
  return restricted;
}

}  // namespace quenzo
