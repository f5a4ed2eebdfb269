#include "game/core/records/item_category_names.h"

#include <map>

#include "game/services/analytics/analytics_facade.h"

namespace quenzo {
namespace {

std::map<std::string, std::string> GroupsByCategoryText() {
  std::map<std::string, std::string> groups{{ItemCategoryNames::kPaintedCategory, "Equipment"}};
  const auto add = [&](const char* group, std::initializer_list<int> categories) {
    for (const int category : categories) {
      groups.emplace(AnalyticsFacade::LookupName(category), group);
    }
  };
  add("Weapons", {0, 1, 2, 3, 4, 5});
  add("Equipment", {6, 7, 8, 9, 10, 11, 12});
  add("Gadgets", {12500, 13000, 13500});
  add("Pets", {25000, 30000});
  return groups;
}

}  // namespace

std::string ItemCategoryNames::GetCategoryName(const std::string& categoryText) {
  static const auto groups = GroupsByCategoryText();
  const auto found = groups.find(categoryText);
  return found == groups.end() ? "Other" : found->second;
}

}  // namespace quenzo
