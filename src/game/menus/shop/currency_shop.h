#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

class OfferDetails;

// Where granted currency came from, for analytics.
enum class CurrencyGrantSource { Earned = 0, Bought = 1 };

// The shop where coins and gems are bought.
class CurrencyShop : public MonoBehaviour {
 public:
  // Grants, which need no open shop. With `raiseChanged`, the balance labels are told at once.
  static void EnsureCurrencyKeys();
  static void AddFirstCurrency(int amount, bool raiseChanged = true,
                               CurrencyGrantSource source = CurrencyGrantSource::Earned);
  static void AddSecondCurrency(int amount, bool raiseChanged = true,
                                CurrencyGrantSource source = CurrencyGrantSource::Earned);
  // Tells the labels of that currency (0 coins, 1 gems) as soon as `grantsReleased` is set.
  static Routine CreateGrant(int currencyIndex);
  // False while a window is about to announce a reward that has already been paid.
  static inline bool grantsReleased = true;

  static Ref<CurrencyShop> get_Instance();
  bool IsWindowOpen() const;
  void SetWindowShown(bool shown);
  // Any click in the shop's window, which tells a waiting payment that the shop is done with.
  Event<> WindowClicked;

  Ref<OfferDetails> offerDetails;
  static inline bool staticsReady = false;  // Grants may be shown.
  static inline Event<> StaticChanged;
};

}  // namespace quenzo
