/*
 * Chooses between the server's prices by comparing the tag with the one on offer.
 */
#include "game/items/registry/listed_price.h"

#include "engine/base/log.h"

namespace quenzo {

ItemPrice ListedPrice(std::span<const ItemPrice> prices, const std::string& tag, const std::string& offeredTag) {
  const size_t index = tag == offeredTag ? 0 : 1;
  // An empty list fails for either index, a list of one only for an upgrade.
  if (index < prices.size()) return prices[index];
  Log::Error("The server's price list is too short for {}", tag);
  return ItemPrice::Default();
}

}  // namespace quenzo
