#pragma once

#include <span>
#include <string>

#include "game/items/registry/item_price.h"

namespace quenzo {

// Picks from the server's two prices for a member of a chain: the first if it is the member on offer, else the second,
// which is that of an upgrade. A list that is too short is logged, and gives the default price.
ItemPrice ListedPrice(std::span<const ItemPrice> prices, const std::string& tag, const std::string& offeredTag);

}  // namespace quenzo
