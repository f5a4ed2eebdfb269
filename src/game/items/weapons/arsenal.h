#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/content_node.h"
#include "game/items/registry/item_price.h"

namespace quenzo {

// One weapon of tables/weapons.yaml, with the numbers that follow from its row.
struct WeaponDesign {
  using ByTier = std::array<float, 6>;

  int id = 0;
  std::string tag;
  std::string prefabName;
  std::string baseTag;  // Of the first member of its chain.
  int grade = 0;        // Its place in that chain.
  int category = 0;     // A WeaponCategory.
  int tier = 0;

  // Both rise evenly up to `tier`, and stay level from there.
  ByTier damage{};
  ByTier rating{};

  ItemPrice price;         // Bought outright.
  ItemPrice upgradePrice;  // Bought by the owner of the member before it.

  float shotSeconds = 0;  // The length of its shot clip.

  ContentNode recipe;  // Its row, over its class and traits.
};

// The weapons as designed. The registry's records, the chains, the prefabs and the built-in prices all come from here.
class Arsenal {
 public:
  // Row by row, and within a row in upgrade order.
  static const std::vector<WeaponDesign>& Weapons();

  // Throws KeyNotFound.
  static const WeaponDesign& WithId(int id);

  // A list of tables/item_registry.yaml, with its ranges spelled out.
  static std::vector<int> IdList(std::string_view name);
};

}  // namespace quenzo
