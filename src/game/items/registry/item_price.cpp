/*
 * Makes prices in either currency and puts them in order, converting gems to coins where the
 * currencies differ.
 */
#include "game/items/registry/item_price.h"

#include "game/core/definitions/coins_key.h"
#include "game/core/definitions/gems_key.h"
#include "game/core/definitions/rules/economy_rules.h"
#include "game/core/definitions/rules/price_rules.h"

namespace quenzo {
ItemPrice ItemPrice::Coins(int amount) {
  return {amount, CoinsCurrency::CoinsKey};
}

ItemPrice ItemPrice::Gems(int amount) {
  return {amount, GemsCurrency::GemsKey};
}

ItemPrice ItemPrice::Default() {
  return Coins(PriceRules::Get().unlistedItemPrice);
}

int ItemPrice::CompareTo(const std::optional<ItemPrice>& other) const {
  if (!other) return 1;
  // Returns the difference, not just 1 or -1, so callers should rely on the sign alone.
  if (currency == other->currency) return amount - other->amount;

  // The currencies differ here, so exactly one side is taken to be in gems. At 1.5 coins a gem, 10
  // gems against 12 coins is 15 to 12, which gives 1.
  const bool isInCoins = currency == CoinsCurrency::CoinsKey;
  const float coinsPerGem = EconomyRules::Get().coinsPerGem;
  const float ownCoins = static_cast<float>(amount) * (isInCoins ? 1 : coinsPerGem);
  const float otherCoins = static_cast<float>(other->amount) * (isInCoins ? coinsPerGem : 1);
  return (ownCoins > otherCoins) - (ownCoins < otherCoins);
}

}  // namespace quenzo
