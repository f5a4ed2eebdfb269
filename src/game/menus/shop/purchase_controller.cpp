/*
 * Takes a currency pack from the click to the credited balance, one purchase at a time. Awake
 * publishes the first controller as the instance and gives the store its catalogue; Buy notes the
 * pending currency and hands the product to the store, whose answer arrives in OnPurchaseDone. A
 * pack's index is its position in the ids from StoreManager, and prices, amounts and rewards are
 * all looked up by it.
 */
#include "game/menus/shop/purchase_controller.h"

#include <fmt/format.h>

#include <cmath>

#include "game/core/definitions/gems_key.h"
#include "game/items/registry/item_id_table.h"
#include "game/items/tables/currency_reward_store.h"
#include "game/menus/shop/currency_shop.h"
#include "game/menus/shop/store_manager.h"
#include "game/online/config/experiment_cohort.h"
#include "game/online/offers/offers_config.h"
#include "game/progression/premium/premium_account.h"
#include "game/progression/rating/performance_balancer.h"
#include "game/storage/storage.h"

namespace quenzo {
namespace {

int PackAmount(bool isGems, int packIndex) {
  return isGems ? ItemIdTable::GetGemPackAmount(packIndex) : ItemIdTable::GetCoinPackAmount(packIndex);
}

// What a bought pack grants: its amount times the bonus of the premium period running now, to the nearest whole
// number, halves to even.
int BoughtAmount(bool isGems, int packIndex) {
  // With the default rounding mode, 250 at a factor of 1.25 gives 312.5 and so 312, while 350
  // gives 437.5 and so 438.
  const float bonus = static_cast<float>(PackAmount(isGems, packIndex)) * PremiumAccount::get_PurchaseBonusFactor();
  return static_cast<int>(std::nearbyint(bonus));
}

std::vector<StoreProduct> PackCatalogue() {
  std::vector<StoreProduct> products;
  for (const bool isGems : {false, true}) {
    const std::vector<std::string> ids = StoreManager::GetPackProductIds(isGems);
    const ItemIdTable::PackValues& cents = isGems ? ItemIdTable::gemPackCents : ItemIdTable::coinPackCents;
    for (int index = 0; index < std::ssize(ids); ++index) {
      const int price = cents.at(index);
      // Prices are whole cents, and the padding keeps the zero: 1005 becomes $10.05.
      const std::string priceText = fmt::format("${}.{:02}", price / 100, price % 100);
      const std::string title = fmt::format("{} {}", PackAmount(isGems, index), isGems ? "gems" : "coins");
      products.push_back({ids.at(index), title, priceText, price / 100.0, "USD"});
    }
  }
  return products;
}

}  // namespace

QUENZO_REGISTER(PurchaseController);
QUENZO_REGISTER(StoreListener);

void PurchaseController::Describe(Schema<PurchaseController>&) {}

bool PurchaseController::IsNotReady() {
  return !instance || !Store::IsReady();
}

void PurchaseController::Awake() {
  if (instance && instance != this) return;  // A copy that goes with its shop.
  instance = this;
  Store::SetCatalogue(PackCatalogue());
}

void PurchaseController::OnDestroy() {
  // Only the published controller clears the pointer, so destroying a copy leaves the live one in
  // place.
  if (instance == this) instance = nullptr;
}

void PurchaseController::RequestProducts(bool force) {
  // While the store is not ready, a repeated call asks again even without force.
  if (productsRequested && !force && Store::IsReady()) return;
  productsRequested = true;
  Store::RequestProducts();
}

void PurchaseController::Buy(int packIndex, const std::string& currencyKey) {
  if (pendingCurrencyKey || Store::IsBusy()) {
    Log::Warning("A purchase is already under way");
    return;
  }
  const bool isGems = currencyKey == GemsCurrency::GemsKey;
  const std::vector<std::string> ids = StoreManager::GetPackProductIds(isGems);
  // Checked before the pending key is set, so a bad index does not block later purchases.
  if (packIndex < 0 || packIndex >= std::ssize(ids)) {
    Log::Error("No pack {} of {}", packIndex, currencyKey);
    return;
  }
  // Set before the store is called, because OnPurchaseDone drops an answer that matches no pending
  // key, even one given before Store::Buy returns.
  pendingCurrencyKey = currencyKey;
  CurrencyRewardStore::RegisterPurchase(ids[packIndex]);
  Store::Buy(ids[packIndex], [self = Ref<PurchaseController>(this), packIndex, currencyKey](PurchaseOutcome outcome) {
    if (self) self->OnPurchaseDone(packIndex, currencyKey, outcome);
  });
}

void PurchaseController::OnPurchaseDone(int packIndex, std::string currencyKey, PurchaseOutcome outcome) {
  // An empty optional equals no string, so an answer that comes with nothing pending also stops
  // here.
  if (pendingCurrencyKey != currencyKey) return;  // Not ours, or answered already.
  pendingCurrencyKey.reset();
  if (outcome == PurchaseOutcome::Purchased) {
    const bool isGems = currencyKey == GemsCurrency::GemsKey;
    // The bonus factor is read when the store answers, not at the click.
    const int amount = BoughtAmount(isGems, packIndex);
    if (isGems) {
      CurrencyShop::AddGems(amount, true, CurrencyGrantSource::Bought);
    } else {
      CurrencyShop::AddCoins(amount, true, CurrencyGrantSource::Bought);
    }
    // Under the balancer, a bought pack earns a boost that the next item bought with currency claims.
    if (ExperimentCohort::UseBalancer) PerformanceBalancer::get_Instance()->SchedulePackBoost(!isGems, packIndex);
    if (OffersConfig::GrantOfferItems(isGems, packIndex))
      Log::Info("Pack {} of {} came with its bonus", packIndex, currencyKey);
    CurrencyRewardStore::ClaimReward(StoreManager::GetPackProductIds(isGems).at(packIndex));
    StoreManager::RecordPurchase();
    Log::Info("Bought pack {} of {}: {}", packIndex, currencyKey, amount);
  }
  // Raised for a refusal too, and last, so listeners find the pending key cleared and a purchase
  // already credited and counted.
  PurchasesChanged.Raise();
}

}  // namespace quenzo
