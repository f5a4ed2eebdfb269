#pragma once

#include <string>

namespace quenzo {

// Sorts the category texts of analytics events into a few broad groups.
class ItemCategoryNames {
 public:
  // What analytics calls the player's own skins and capes.
  static constexpr char kPaintedCategory[] = "Painted";

  static std::string GetCategoryName(const std::string& categoryText);
};

}  // namespace quenzo
