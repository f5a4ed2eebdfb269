#pragma once

#include <array>
#include <optional>
#include <string>

#include "engine/base/ordered_map.h"
#include "game/items/registry/item_price.h"

namespace quenzo {

// The shop's currency packs, and the prices of everything that is not a weapon.
class ItemIdTable {
 public:
  static constexpr char kPriceTable[] = "tables/item_prices.yaml";
  // The egg that the armoury sells.
  static constexpr char kShopEggId[] = "shop_egg";

  static constexpr int kPackCount = 7;
  using PackValues = std::array<int, kPackCount>;

  // What each pack holds, and its price in hundredths of the store's money.
  static constexpr PackValues coinPackDefaults = {15, 45, 80, 165, 335, 850, 1750};
  static constexpr PackValues gemPackDefaults = {9, 27, 48, 100, 200, 510, 1050};
  static constexpr PackValues coinPackCents = {99, 299, 499, 999, 1999, 4999, 9999};
  static constexpr PackValues gemPackCents = coinPackCents;
  static constexpr std::array<int, 8> extraPackCents = {99, 199, 299, 499, 699, 999, 1499, 1999};

  static const PackValues& get_CoinPackAmounts() { return coinPackAmounts; }
  static const PackValues& get_GemPackAmounts() { return gemPackAmounts; }
  // A pack's amount times the multiplier. Throws OutOfRange.
  static int GetCoinPackAmount(int index);
  static int GetGemPackAmount(int index);
  static int GetPackMultiplier();

  // The server's amounts for the row of packs that costs `priceCents`, and the two bonuses that the shop shows on it.
  static void ApplyPackOverride(int priceCents, int coinAmount, int gemAmount, int coinBonus, int gemBonus);
  static void ResetPackAmounts();

  // Nothing for a tag that is not for sale.
  static std::optional<ItemPrice> GetPriceOfTag(const std::string& tag);

  // Amounts whose currency follows from the kind of item, and the armours' full prices.
  static const OrderedMap<std::string, int>& amountTable();
  static const OrderedMap<std::string, ItemPrice>& fixedPrices();
  static void AddAmount(const std::string& tag, int amount);      // Replaces.
  static void AddFixedPrice(const std::string& tag, int amount);  // Throws ArgumentError for a tag that has one.

 private:
  static inline PackValues coinPackAmounts = coinPackDefaults;
  static inline PackValues gemPackAmounts = gemPackDefaults;
};

}  // namespace quenzo
