#pragma once

#include <string>

namespace quenzo {

// One pack of the currency shop.
class EntryRecord {
 public:
  EntryRecord() = default;
  EntryRecord(int packIndex, int packAmount, int cents, std::string currency, int badge)
      : index(packIndex), amount(packAmount), priceCents(cents), currencyKey(std::move(currency)), badgeValue(badge) {}

  // The price with two decimals: "0.99".
  std::string PriceText() const;
  std::string ToString() const;

  int index = 0;  // In its currency's list.
  int amount = 0;
  int priceCents = 0;  // Hundredths of the store's money, so that it stays exact.
  std::string currencyKey;
  int badgeValue = 0;  // The badge shows only above 0.
};

}  // namespace quenzo
