#pragma once

#include <optional>
#include <string>

#include "game/items/registry/item_price.h"

namespace quenzo {

// What an item costs the player now: its price in the registry, the step of its chain on sale, its pack size and its
// discount. A failed lookup is a price of 0, which must never be charged: see TryGetItemPrice.
struct ItemPrices {
  static ItemPrice GetItemPrice(const std::string& tag, int category, bool nextTier, bool applyDiscount, bool keepTag);
  // Nothing when the price could not be worked out.
  static std::optional<ItemPrice> TryGetItemPrice(const std::string& tag, int category, bool nextTier,
                                                  bool applyDiscount, bool keepTag);
  static int GetDiscountPercent(const std::string& tag, bool& roundToFive);
  // The price that a reachable discount is weighed against: with the discount, in coins.
  static int GetScaledPrice(const std::string& tag);
};

}  // namespace quenzo
