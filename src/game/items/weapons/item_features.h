#pragma once

#include <string_view>

namespace quenzo {

// The numbers of the features in tables/item_features.yaml; `ItemPrefab::statInfo` says how to show each.
struct ItemFeatures {
  static constexpr char kTable[] = "tables/item_features.yaml";

  // Shown after the item's magnification.
  static constexpr int kZoom = 11;

  // Throws KeyNotFound.
  static int NumberOf(std::string_view name);
};

}  // namespace quenzo
