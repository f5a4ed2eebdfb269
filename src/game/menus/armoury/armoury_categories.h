#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/ordered_map.h"

namespace quenzo {

// The armoury's category codes: those of the items (ItemCategory), the views that list the looks of another category
// (the league's skins and hats, the skins tab's skins) and the three group views. A code has a name, which also names
// its cell.
struct ArmouryCategories {
  // The categories of each group view.
  static constexpr int kWeaponsGroup = 35000;
  static constexpr int kWearGroup = 40000;
  static constexpr int kGadgetsGroup = 45000;

  static bool IsWeaponCategory(int category);
  static bool IsUpgradeChainCategory(int category);
  static bool IsGroupedCategory(int category);
  // Worn categories: those with chains in the item category table.
  static bool IsChainCategory(int category);
  static bool IsSkinsGroupCategory(int category);
  static bool IsPetsGroupCategory(int category);
  // The category whose lists serve a code.
  static int BaseCategoryOf(int category);
  // kLeagueHat for a hat of the league's looks, else the category itself.
  static int GroupCategoryOf(int category, const std::string& tag);
  static const OrderedMap<int, std::vector<int>>& groupCategories();
  // The name of a category code, which also names its cell; the number itself for a code without one.
  static std::string CategoryName(int category);
  static std::optional<int> CategoryOfName(const std::string& name);
  static const std::vector<int>& AllCategories();
  // The text keys of the weapon categories, by the categories' names: the quests name them so.
  static const OrderedMap<std::string, std::string>& weaponCategoryTextKeys();
};

}  // namespace quenzo
