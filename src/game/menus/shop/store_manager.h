#pragma once

#include <string>
#include <vector>

namespace quenzo {

// The real-money store, as the game sees it.
class StoreManager {
 public:
  // In `Storage`, cloud-tracked: above 0 once the player has paid for anything.
  static constexpr char kPurchaseCountKey[] = "store.purchases";

  static bool get_HasPurchased();
  static void RecordPurchase();
  // A request or a purchase is under way.
  static bool IsBusy();

  // The store's identifiers of a currency's packs, in the order of `ItemIdTable`'s rows.
  static std::vector<std::string> GetPackProductIds(bool isGems);
  static std::vector<std::string> CoinPackProductIds() { return GetPackProductIds(false); }
  static std::vector<std::string> GemPackProductIds() { return GetPackProductIds(true); }
};

}  // namespace quenzo
