#pragma once

#include <optional>
#include <string>

#include "game/items/definitions/item_price.h"

namespace quenzo {

// Resolves the prices of items.
class ItemIdTable {
 public:
  static std::optional<ItemPrice> GetPriceOfTag(const std::string& tag);
};

}  // namespace quenzo
