#pragma once

#include <map>
#include <memory>
#include <string>

namespace quenzo {

class ItemPrice;
class SignedStore;

// A few look-ups that depend on the platform or on the player's progress.
class PlatformHelper {
 public:
  using PriceTable = std::shared_ptr<std::map<std::string, ItemPrice>>;

  // The address of the game's page in this platform's store.
  static std::string GetPlatformText();
  // Whether there is room for another friend or friend request.
  static bool IsBelowFriendLimit();
  static bool get_IsTrainingFinished();
  // Stores the player's tier, unless one is stored.
  static void EnsureStoredTier();

  // The most grenades that a player can carry, and the price of one.
  static constexpr int get_MaxTieredItemCount() { return 10; }
  static int GetTieredItemPrice();

  // Prices by tag, for items that the catalogue does not price; may be null.
  static const PriceTable& get_PriceOverrides() { return priceOverrides; }
  static void set_PriceOverrides(PriceTable prices) { priceOverrides = std::move(prices); }

  // Records that verify only on this device. Its key is the setting `storage.recordKey`.
  static SignedStore& get_RecordStore();

 private:
  static inline PriceTable priceOverrides;
};

}  // namespace quenzo
