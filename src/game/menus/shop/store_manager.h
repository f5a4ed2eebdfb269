#pragma once

#include <string>
#include <vector>

namespace quenzo {

// The real-money store.
class StoreManager {
 public:
  // In `Storage`, cloud-tracked: above 0 once the player has paid for anything.
  static constexpr char kPurchaseCountKey[] = "store.purchases";

  static bool get_HasPurchased();

  // The store's identifiers of a currency's packs, in the order of `ItemIdTable`'s rows.
  static std::vector<std::string> GetPackProductIds(bool isGems);
};

}  // namespace quenzo
