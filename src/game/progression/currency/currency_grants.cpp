/*
 * Adds coins and gems to their stored balances, reports each grant to analytics and can announce
 * the change through StoredJsonLists::Changed. Both currencies share one crediting path and differ
 * in storage key and index. The announcement can also be made separately, by routines that wait
 * until the shop's statics are ready and leave the balance alone.
 */
#include <algorithm>
#include <limits>

#include "engine/device/player_prefs.h"
#include "game/core/definitions/coins_key.h"
#include "game/core/definitions/gems_key.h"
#include "game/core/platform/platform_info.h"
#include "game/menus/shop/currency_shop.h"
#include "game/services/analytics/analytics_facade.h"
#include "game/storage/storage.h"
#include "game/storage/stored_json_lists.h"

namespace quenzo {

namespace {

constexpr int kCoinIndex = 0;
constexpr int kGemIndex = 1;
constexpr int kGranted = 2;

void Credit(const std::string& key, int currencyIndex, int amount, bool raiseChanged, CurrencyGrantSource source) {
  // Summed in 64 bits, then clamped to what an int holds: 2147483600 + 100 is stored as
  // 2147483647, and a negative amount larger than the balance leaves 0. Analytics gets the amount
  // asked for, not the clamped difference.
  const int64_t balance = int64_t{Storage::GetInt(key)} + amount;
  Storage::SetInt(key, static_cast<int>(std::clamp<int64_t>(balance, 0, std::numeric_limits<int>::max())));
  AnalyticsFacade::LogCurrencyEarned(amount, key, static_cast<int>(source));
  // Raised after the balance is stored, so a listener that reads it finds the new one.
  if (raiseChanged) StoredJsonLists::Changed.Raise(currencyIndex, kGranted);
}

}  // namespace

// Creates missing keys at 0 and leaves existing balances as they are. The gem key is created on
// iOS and Android alone; the explicit save is left out on iOS.
void CurrencyShop::EnsureCurrencyKeys() {
  const int platform = PlatformInfo::get_Platform();
  const bool isIos = platform == PlatformInfo::kIos;
  if (!Storage::HasKey(CoinsCurrency::CoinsKey)) {
    Storage::SetInt(CoinsCurrency::CoinsKey, 0);
    if (!isIos) PlayerPrefs::Save();
  }
  if (!Storage::HasKey(GemsCurrency::GemsKey)) {
    if (isIos || platform == PlatformInfo::kAndroid) Storage::SetInt(GemsCurrency::GemsKey, 0);
    if (!isIos) PlayerPrefs::Save();
  }
}

void CurrencyShop::AddCoins(int amount, bool raiseChanged, CurrencyGrantSource source) {
  Credit(CoinsCurrency::CoinsKey, kCoinIndex, amount, raiseChanged, source);
}

void CurrencyShop::AddGems(int amount, bool raiseChanged, CurrencyGrantSource source) {
  Credit(GemsCurrency::GemsKey, kGemIndex, amount, raiseChanged, source);
}

// For grants credited with raiseChanged off: the listeners are told later, once staticsReady
// holds.
Routine CurrencyShop::TellCoinsGranted() {
  co_await WaitUntil([] { return staticsReady; });
  StoredJsonLists::Changed.Raise(kCoinIndex, kGranted);
}

Routine CurrencyShop::TellGemsGranted() {
  co_await WaitUntil([] { return staticsReady; });
  StoredJsonLists::Changed.Raise(kGemIndex, kGranted);
}

}  // namespace quenzo
