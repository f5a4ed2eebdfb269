/*
 * Turns an analytics category text into one of a few broad group names, with "Other" for a text it
 * does not know. The table behind it is keyed by the names that `AnalyticsFacade` gives the item
 * categories, so both sides must keep using the same lookup.
 */
#include "game/core/records/item_category_names.h"

#include <map>

#include "game/items/wear/item_category.h"
#include "game/services/analytics/analytics_facade.h"

namespace quenzo {
namespace {

std::map<std::string, std::string> GroupsByCategoryText() {
  std::map<std::string, std::string> groups{{ItemCategoryNames::kPaintedCategory, "Equipment"}};
  const auto add = [&](const char* group, std::initializer_list<int> categories) {
    for (const int category : categories) {
      // `emplace` keeps an entry that is already there: if two categories share a text, the group
      // added first wins.
      groups.emplace(AnalyticsFacade::LookupName(category), group);
    }
  };
  add("Weapons", {ItemCategory::kPrimary, ItemCategory::kBackup, ItemCategory::kMelee, ItemCategory::kSpecial,
                  ItemCategory::kSniper, ItemCategory::kHeavy});
  add("Equipment", {ItemCategory::kHat, ItemCategory::kArmour, ItemCategory::kSkin, ItemCategory::kCape,
                    ItemCategory::kBoots, ItemCategory::kTiered, ItemCategory::kMask});
  add("Gadgets", {ItemCategory::kThrowingGadget, ItemCategory::kToolGadget, ItemCategory::kSupportGadget});
  add("Pets", {ItemCategory::kPet, ItemCategory::kEgg});
  return groups;
}

}  // namespace

std::string ItemCategoryNames::GetCategoryName(const std::string& categoryText) {
  // Built on the first call and kept for the rest of the run, so later changes to the names are
  // not seen.
  static const auto groups = GroupsByCategoryText();
  const auto found = groups.find(categoryText);
  return found == groups.end() ? "Other" : found->second;
}

}  // namespace quenzo
