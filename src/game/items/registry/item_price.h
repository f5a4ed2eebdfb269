#pragma once

#include <optional>
#include <string>

namespace quenzo {

// An amount of one of the two currencies, which is named by its storage key.
class ItemPrice {
 public:
  ItemPrice() = default;
  ItemPrice(int priceAmount, std::string currencyKey) : amount(priceAmount), currency(std::move(currencyKey)) {}

  static ItemPrice Coins(int amount);
  static ItemPrice Gems(int amount);
  // What anything costs that the server has not priced.
  static ItemPrice Default();

  int get_Amount() const { return amount; }
  const std::string& get_Currency() const { return currency; }
  void set_Currency(std::string currencyKey) { currency = std::move(currencyKey); }

  // Positive when this is the dearer, or there is no other price; a gem is worth the rules of play's coins.
  int CompareTo(const std::optional<ItemPrice>& other) const;

  bool operator==(const ItemPrice&) const = default;

 private:
  int amount = 0;
  std::string currency;
};

}  // namespace quenzo
