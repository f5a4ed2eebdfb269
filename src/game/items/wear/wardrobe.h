#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/items/wear/item_category.h"

namespace quenzo {

// One row of tables/wear.yaml.
struct WearDesign {
  std::string tag;
  int category = ItemCategory::kUnknown;
  bool startsChain = true;
  int price = 0;  // ItemIdTable decides the currency.
  std::optional<float> armour;
  std::vector<float> armourByTier;
  bool hasText = false;
  bool raisesBonusFactor = false;
};

// The worn items as designed. The category table, the prefabs, the icons and the built-in prices all come from here.
class Wardrobe {
 public:
  // Category by category, chain by chain, weakest first.
  static const std::vector<WearDesign>& Items();
  // Twelve items of earlier versions, which a profile may still name. They are in no chain and have no model; their
  // category says only which slot they were for.
  static const std::vector<WearDesign>& RetiredItems();

  // The model of a worn item is its folder and its tag. Empty for a category that is neither worn nor tiered.
  static std::string ModelFolder(int category);
  // The same for its WearItemResource.
  static std::string DetailsFolder(int category);
  // The one boot that a figure wears twice, whichever boots it has; its MaterialSet knows them all.
  static constexpr char kBootModel[] = "items/boot";
  // The one armour that a slow device shows; its first child takes the material ModelFolder + tag + suffix.
  static constexpr char kPlainArmourModel[] = "items/plain_armour";
  static constexpr char kPlainArmourMaterialSuffix[] = "_plain";
};

}  // namespace quenzo
