/*
 * Classifies the armoury's category codes, names them, and maps a view of looks to the category
 * behind it and a group view to its members. One name table, built on first use, feeds the lookups
 * in both directions, the list of known codes and the text keys of the weapons. The tables are
 * function-local statics handed out by reference, so they stay constant after the first call and
 * no set-up call has to come first.
 */
#include "game/menus/armoury/armoury_categories.h"

#include <algorithm>

#include "engine/base/log.h"
#include "game/items/wear/item_category.h"
#include "game/items/wear/item_category_table.h"

namespace quenzo {
namespace {

const OrderedMap<int, std::string>& NamesByCategory() {
  static const OrderedMap<int, std::string> names = [] {
    OrderedMap<int, std::string> built = {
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
        {ItemCategory::kItemSkin, "ItemSkin"},
        {ItemCategory::kLeagueHat, "HatLooks"},
        {ItemCategory::kSkinsTabSkin, "SkinsF"},
        {ItemCategory::kThrowingGadget, "Throwing"},
        {ItemCategory::kToolGadget, "Tool"},
        {ItemCategory::kSupportGadget, "Support"},
        {ItemCategory::kPet, "Pet"},
        {ItemCategory::kEgg, "Egg"},
        {ArmouryCategories::kWeaponsGroup, "WeaponsGroup"},
        {ArmouryCategories::kWearGroup, "WearGroup"},
        {ArmouryCategories::kGadgetsGroup, "GadgetsGroup"},
    };
    // The number keeps the sections' names apart, which CategoryOfName needs because it returns
    // the first code whose name matches. A section numbered 12 would be called UnlistedSkins12.
    for (const int section : ItemCategory::kUnlistedSkinSections)
      built[section] = "UnlistedSkins" + std::to_string(section);
    return built;
  }();
  return names;
}

}  // namespace

bool ArmouryCategories::IsWeaponCategory(int category) {
  // There is no lower bound, so a negative code passes too. Code that indexes a list by the
  // category tests for that itself, as ArmouryChoice::ItemsOf does.
  return category < ItemCategory::kWeaponSlotCount;
}

bool ArmouryCategories::IsUpgradeChainCategory(int category) {
  return ItemCategory::IsGadget(category);
}

bool ArmouryCategories::IsGroupedCategory(int category) {
  return category == ArmouryCategories::kWeaponsGroup || category == ArmouryCategories::kWearGroup ||
         category == ArmouryCategories::kGadgetsGroup;
}

bool ArmouryCategories::IsChainCategory(int category) {
  return ItemCategoryTable::chainsByCategory().contains(category);
}

int ArmouryCategories::BaseCategoryOf(int category) {
  if (ItemCategory::IsUnlistedSkinSection(category)) return ItemCategory::kSkin;
  switch (category) {
    case ItemCategory::kSkinsTabSkin:
      return ItemCategory::kSkin;
    case ItemCategory::kLeagueHat:
      return ItemCategory::kHat;
    case kWeaponsGroup:
    case kWearGroup:
    case kGadgetsGroup:
      // A group gathers several categories, so no single one can stand for it and the code comes
      // back unchanged. ArmouryChoice::ItemsOf deals with groups before it asks for a base.
      Log::Error("A group view has no category of its own");
      return category;
    default:
      return category;
  }
}

const OrderedMap<int, std::vector<int>>& ArmouryCategories::groupCategories() {
  // The order of the members matters: a group page walks them in this order, so it also orders the
  // items within each featured part.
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

std::string ArmouryCategories::CategoryName(int category) {
  const auto found = NamesByCategory().find(category);
  return found == NamesByCategory().end() ? std::to_string(category) : found->second;
}

std::optional<int> ArmouryCategories::CategoryOfName(const std::string& name) {
  // The numeric fallback of CategoryName is not undone here: a nameless code 999 is written as
  // 999, but the text 999 finds no category.
  for (const auto& [category, categoryName] : NamesByCategory()) {
    if (categoryName == name) return category;
  }
  return std::nullopt;
}

const std::vector<int>& ArmouryCategories::AllCategories() {
  static const std::vector<int> all = [] {
    std::vector<int> codes;
    // Taken from the name table, so the group views and the unlisted skin sections are included as
    // well.
    for (const auto& entry : NamesByCategory())
      codes.push_back(entry.first);
    return codes;
  }();
  return all;
}

bool ArmouryCategories::IsSkinsGroupCategory(int category) {
  return category == ItemCategory::kItemSkin || category == ItemCategory::kLeagueHat ||
         category == ItemCategory::kSkinsTabSkin;
}

bool ArmouryCategories::IsPetsGroupCategory(int category) {
  return category == ItemCategory::kPet || category == ItemCategory::kEgg;
}

int ArmouryCategories::GroupCategoryOf(int category, const std::string& tag) {
  // The tag alone decides. The category passed in is not compared with anything; it is returned
  // when no rank lists the tag.
  for (const auto& entry : ItemCategoryTable::GetTagsByRank()) {
    if (std::ranges::find(entry.second, tag) != entry.second.end()) return ItemCategory::kLeagueHat;
  }
  return category;
}

const OrderedMap<std::string, std::string>& ArmouryCategories::weaponCategoryTextKeys() {
  static const OrderedMap<std::string, std::string> keys = [] {
    OrderedMap<std::string, std::string> built;
    // Weapon codes run from 0 up to kWeaponSlotCount - 1. The code named Primary gives the pair
    // Primary and armoury.category.Primary.
    for (int category = 0; category < ItemCategory::kWeaponSlotCount; ++category)
      built[ArmouryCategories::CategoryName(category)] =
          "armoury.category." + ArmouryCategories::CategoryName(category);
    return built;
  }();
  return keys;
}

}  // namespace quenzo
