#pragma once

#include <string>

namespace quenzo {

// The keys of `Storage` that hold the balances (ints). Each key is also the name of its currency in prices and server
// documents. Saved profiles depend on the texts: never change one.
struct CurrencyKeys {
  static constexpr char CoinsKey[] = "Coins";
  static constexpr char GemsKey[] = "Gems";
  // Followed by a currency key: the running total of that currency.
  static std::string get_PerIdCounterPrefix() { return "total."; }
};

}  // namespace quenzo
