/*
 * Takes a price out of the stored balance, or sends the player to the currency shop when the
 * balance is too small. PayWithCurrency packs the price and the callbacks into one shared request
 * and runs Pay at once. A covered price is written off before `onPaid` runs; a shortfall hides the
 * caller's window and subscribes ShopClosed to the shop's click event, which brings the window
 * back. ShopClosed does not try the payment again, so a caller who wants that starts a new one
 * from its callbacks.
 */
#include "game/menus/armoury/currency_payment.h"

#include <memory>

#include "engine/base/log.h"
#include "engine/device/application.h"
#include "engine/device/player_prefs.h"
#include "game/core/platform/platform_info.h"
#include "game/menus/shop/currency_shop.h"
#include "game/menus/shop/purchase_controller.h"
#include "game/online/config/experiment_cohort.h"
#include "game/progression/rating/performance_balancer.h"
#include "game/storage/storage.h"

namespace quenzo {
namespace {

constexpr int kIosPlatform = 8;

// One call of PayWithCurrency. On a shortfall it waits, subscribed to the shop, for the shop's first click.
struct PaymentRequest {
  Ref<GameObject> callerWindow;
  ItemPrice price;
  std::function<void()> onPaid;
  std::function<void()> onShort;
  std::function<void()> afterShort;
  std::function<void()> onShopClosed;
  std::function<void()> afterShopClosed;
  std::function<void()> payHandler;
  Subscription shopClickedHandler = Subscription::None;
};

// Most callbacks are optional, and calling an empty std::function would throw.
void Run(const std::function<void()>& action) {
  if (action) action();
}

// The store remembers which currency a payment lacked, so the shop opens on that currency's packs.
void MarkMissingCurrency(const std::string* currency, int price = 0) {
  const Ref<PurchaseController> store = PurchaseController::get_Instance();
  if (!store) return;
  // A null currency clears the mark, and the price then plays no part. Pay clears it at its start
  // and sets it again only on a shortfall.
  if (currency) {
    store->MarkMissingCurrency(*currency, price);
  } else {
    store->ClearMissingCurrency();
  }
}

void ShopClosed(const std::shared_ptr<PaymentRequest>& request) {
  const Ref<CurrencyShop> shop = CurrencyShop::get_Instance();
  if (shop) {
    shop->WindowClicked.Remove(request->shopClickedHandler);
    shop->SetWindowShown(false);
  }
  MarkMissingCurrency(nullptr);
  // The window returns before the two callbacks run, so either of them can still change or hide
  // it.
  if (request->callerWindow) request->callerWindow->SetActive(true);
  Run(request->onShopClosed);
  Run(request->afterShopClosed);
}

void Pay(const std::shared_ptr<PaymentRequest>& request) {
  if (request->callerWindow) request->callerWindow->SetActive(true);
  MarkMissingCurrency(nullptr);
  const std::string& currency = request->price.get_Currency();
  // A balance of 120 and a price of 50 leave 70. A price equal to the balance leaves 0 and is
  // still paid, while a price of 150 gives -30 and counts as a shortfall.
  const int left = Storage::GetInt(currency) - request->price.get_Amount();
  if (left >= 0) {
    // Stored before `onPaid` runs, so the callback already reads the reduced balance.
    Storage::SetInt(currency, left);
    CurrencyPayment::LogCurrencySpent(currency, request->price.get_Amount());
    if (PlatformInfo::get_Platform() != kIosPlatform) PlayerPrefs::Save();
    if (ExperimentCohort::UseBalancer && PerformanceBalancer::get_Instance()) {
      PerformanceBalancer::get_Instance()->ClaimPendingBoost();
    }
    Run(request->onPaid);
    return;
  }

  Run(request->onShort);
  Log::Info("Not enough {} for a price of {}", currency, request->price.get_Amount());
  const Ref<CurrencyShop> shop = CurrencyShop::get_Instance();
  // PayWithCurrency tested for a shop, but `onShort` has run since. Without one the caller's
  // window stays up and `afterShort` is not called.
  if (!shop) return;
  // Marked before the shop is shown, so that the shop can find the currency and the price as it
  // opens.
  MarkMissingCurrency(&currency, request->price.get_Amount());
  // The handler holds its own share of the request, since the one in PayWithCurrency is gone by
  // the time the player clicks.
  request->shopClickedHandler = shop->WindowClicked.Add([request] { ShopClosed(request); });
  shop->SetWindowShown(true);
  if (request->callerWindow) request->callerWindow->SetActive(false);
  Run(request->afterShort);
}

}  // namespace

void CurrencyPayment::PayWithCurrency(Ref<GameObject> callerWindow, const ItemPrice& price,
                                      std::function<void()> onPaid, std::function<void()> onShort,
                                      std::function<void()> onShopClosed, std::function<void()> afterShort,
                                      std::function<void()> afterShopClosed) {
  auto request = std::make_shared<PaymentRequest>(PaymentRequest{
      .callerWindow = std::move(callerWindow),
      .price = price,
      .onPaid = std::move(onPaid),
      .onShort = std::move(onShort),
      .afterShort = std::move(afterShort),
      .onShopClosed = std::move(onShopClosed),
      .afterShopClosed = std::move(afterShopClosed),
  });
  Log::Info("Paying {} {}", price.get_Amount(), price.get_Currency());
  // The menu keeps the shop for the rest of the game, so only a game that never showed its menu has none.
  if (!CurrencyShop::get_Instance()) {
    Log::Warning("There is no currency shop to pay through");
    return;
  }
  // An empty currency is taken for a missing price. As with a missing shop, the call ends here
  // without running any callback.
  if (price.get_Currency().empty()) {
    Log::Warning("A payment has no price");
    return;
  }
  // The request owns this function, so a strong pointer in it would form a cycle and the request
  // would never be freed.
  request->payHandler = [weak = std::weak_ptr<PaymentRequest>(request)] {
    if (const auto held = weak.lock()) Pay(held);
  };
  request->payHandler();
}

// Only writes to the log, and only in debug builds; the balance has already been charged by Pay.
void CurrencyPayment::LogCurrencySpent(const std::string& currency, int amount) {
  if (currency.empty()) {
    Log::Warning("Currency spent without a currency");
    return;
  }
  if (Application::isDebugBuild()) Log::Info("Spent {} {}", amount, currency);
}

// Pay does not call this, so a caller who wants the total kept adds to it on its own. Adding 20 to
// a tally of 30 stores 50 and leaves the balance alone.
void CurrencyPayment::AddToCurrencyTally(const std::string& currency, int amount) {
  if (currency.empty()) {
    Log::Warning("A tally without a currency");
    return;
  }
  if (Application::isDebugBuild()) Log::Info("Tally of {}: {}", currency, amount);
  const std::string key = CurrencyPayment::kTallyPrefix + currency;
  Storage::SetInt(key, Storage::GetInt(key) + amount);
}

}  // namespace quenzo
