#pragma once

#include <functional>
#include <string>

#include "engine/base/ref.h"
#include "game/items/registry/item_price.h"

namespace quenzo {

class GameObject;

// Pays a price from the player's balance. A balance that covers it is charged at once; a shortfall opens the shop to
// top it up in, and the caller's window steps aside until the shop closes. On a shortfall `onShort` runs before the
// shop opens and `afterShort` once it is open; when it closes, `onShopClosed` runs and then `afterShopClosed`.
struct CurrencyPayment {
  static void PayWithCurrency(Ref<GameObject> callerWindow, const ItemPrice& price, std::function<void()> onPaid,
                              std::function<void()> onShort = nullptr, std::function<void()> onShopClosed = nullptr,
                              std::function<void()> afterShort = nullptr,
                              std::function<void()> afterShopClosed = nullptr);
  static void LogCurrencySpent(const std::string& currency, int amount);
  // The running total of a currency spent is kept under this prefix and the currency's key.
  static constexpr char kTallyPrefix[] = "currency.spent.";
  static void AddToCurrencyTally(const std::string& currency, int amount);
};

}  // namespace quenzo
