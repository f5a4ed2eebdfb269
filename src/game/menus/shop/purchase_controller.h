#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/device/store.h"
#include "engine/scene/scene.h"

namespace quenzo {

// The shop's side of the real-money store: it lists the currency packs with the store, hands a clicked pack to it, and
// credits the pack once when the store reports it bought. It lives beside the shop window.
class PurchaseController : public ScriptBehaviour {
 public:
  static void Describe(Schema<PurchaseController>& schema);

  static Ref<PurchaseController> get_Instance() { return instance; }
  // True also while no controller exists.
  static bool IsNotReady();

  // A purchase was credited, or refused; the menu's offer button listens.
  static inline Event<> PurchasesChanged;

  void RequestProducts(bool force);
  void Buy(int packIndex, const std::string& currencyKey);

  bool IsUnavailable() const { return !Store::IsAvailable(); }
  // The currency of the pack being bought.
  const std::optional<std::string>& PendingCurrencyKey() const { return pendingCurrencyKey; }
  // The currency a payment fell short of, while the shop is open to top it up; the shop opens on that currency's list.
  const std::optional<std::string>& MissingCurrencyKey() const { return missingCurrencyKey; }
  // The price that the payment asked, for the shop to say how much is still lacking; 0 when it is not known.
  int MissingPrice() const { return missingPrice; }
  void MarkMissingCurrency(const std::string& currencyKey, int price = 0) {
    missingCurrencyKey = currencyKey;
    missingPrice = price;
  }
  void ClearMissingCurrency() {
    missingCurrencyKey.reset();
    missingPrice = 0;
  }
  // The store is the local stand-in, which charges nothing; the shop says so.
  bool ChargesNothing() const { return true; }

 private:
  void Awake() override;
  void OnDestroy() override;
  void OnPurchaseDone(int packIndex, std::string currencyKey, PurchaseOutcome outcome);

  static inline Ref<PurchaseController> instance;
  std::optional<std::string> pendingCurrencyKey;
  std::optional<std::string> missingCurrencyKey;
  int missingPrice = 0;
  bool productsRequested = false;
};

// What the store knows of the packs: their localized prices.
class StoreListener : public ScriptBehaviour {
 public:
  static void Describe(Schema<StoreListener>&) {}

  void Refresh() { products = Store::Products(); }
  const std::vector<StoreProduct>& get_Products() const { return products; }

 private:
  std::vector<StoreProduct> products;
};

}  // namespace quenzo
