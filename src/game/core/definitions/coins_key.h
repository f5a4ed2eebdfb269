#pragma once

namespace quenzo {

// The key of `Storage` that holds the coins' balance (an int); it is also the coins' name in prices and server
// documents. Saved profiles depend on the text: never change it.
struct CoinsCurrency {
  static constexpr char CoinsKey[] = "Coins";
};

}  // namespace quenzo
