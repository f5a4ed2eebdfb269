/*
 * Sells the products of a catalogue through a system dialog and reports the outcome through
 * callbacks. The game sets the catalogue, requests the products, then buys one; Buy refuses until
 * a request has copied the catalogue into the fetched list. One static state carries the list and
 * the busy flags between these calls.
 */
#include "engine/device/store.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/base/main_thread.h"
#include "engine/device/settings.h"
#include "engine/device/system_dialogs.h"

namespace quenzo {
namespace {

struct StoreState {
  std::vector<StoreProduct> catalogue;
  std::vector<StoreProduct> products;
  bool ready = false;
  bool requesting = false;
  bool buying = false;
};

StoreState& State() {
  static StoreState state;
  return state;
}

}  // namespace

void Store::SetCatalogue(std::vector<StoreProduct> products) {
  State().catalogue = std::move(products);
}

// The catalogue is copied when the posted task runs, so a SetCatalogue made after this call but
// before that task still counts. An unavailable store leaves the earlier list and flags alone.
void Store::RequestProducts(std::function<void(bool)> onDone) {
  if (!IsAvailable()) {
    if (onDone) MainThread::Post([onDone] { onDone(false); });
    return;
  }
  State().requesting = true;
  MainThread::Post([onDone] {
    StoreState& state = State();
    state.requesting = false;
    state.products = state.catalogue;
    state.ready = true;
    if (onDone) onDone(true);
  });
}

void Store::Forget() {
  State() = StoreState{};
}

bool Store::IsAvailable() {
  return Settings::GetBool(kAvailableSetting, true);
}

// The setting is read anew each time, so switching it off stops sales even after a fetch.
bool Store::IsReady() {
  return IsAvailable() && State().ready;
}

bool Store::IsBusy() {
  return State().requesting || State().buying;
}

const std::vector<StoreProduct>& Store::Products() {
  return State().products;
}

// The pointer goes into the fetched list and is good only until a request or Forget replaces that
// list.
const StoreProduct* Store::Find(const std::string& productId) {
  const auto& products = State().products;
  const auto found = std::ranges::find(products, productId, &StoreProduct::id);
  return found == products.end() ? nullptr : &*found;
}

void Store::Buy(const std::string& productId, std::function<void(PurchaseOutcome)> onDone) {
  const auto answer = [onDone](PurchaseOutcome outcome) {
    if (onDone) MainThread::Post([onDone, outcome] { onDone(outcome); });
  };
  const StoreProduct* product = IsReady() ? Find(productId) : nullptr;
  if (!product || State().buying) {
    Log::Warning("The store cannot sell {} now", productId);
    return answer(PurchaseOutcome::Failed);
  }
  State().buying = true;
  SystemDialog dialog{
      "Test store",
      "This store is a local stand-in and charges nothing.\nBuy " + product->title + " for " + product->priceText + "?",
      {"Cancel", "Buy"}};
  // The dialog's answer already comes in a later frame.
  SystemDialogs::Show(std::move(dialog), [onDone, productId](int button) {
    // Cleared before onDone runs, so that onDone may start the next purchase. Button 1 is Buy; 0,
    // which the back key also gives, is Cancel.
    State().buying = false;
    const bool purchased = button == 1;
    if (onDone) onDone(purchased ? PurchaseOutcome::Purchased : PurchaseOutcome::Cancelled);
    if (purchased) PurchaseCompleted().Raise(productId);
  });
}

Event<std::string>& Store::PurchaseCompleted() {
  static Event<std::string> event;
  return event;
}

}  // namespace quenzo
