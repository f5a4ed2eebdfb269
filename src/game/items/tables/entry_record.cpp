/*
 * Writes a pack's price and description as text; 1205 hundredths become "12.05", the padding
 * keeping the zero.
 */
#include "game/items/tables/entry_record.h"

#include <fmt/format.h>

namespace quenzo {

std::string EntryRecord::PriceText() const {
  return fmt::format("{}.{:02}", priceCents / 100, priceCents % 100);
}

std::string EntryRecord::ToString() const {
  return fmt::format("pack {}: {} for {} ({}, badge {})", index, amount, PriceText(), currencyKey, badgeValue);
}

}  // namespace quenzo
