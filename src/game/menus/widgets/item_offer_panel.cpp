/*
 * Presents one item either for sale or as a reward, as the flag given to Setup decides. SetItem
 * must run before Setup, which reads the tag and prices it stores. In a sale, a click goes through
 * CurrencyPayment to ConfirmPurchase, which grants the item, logs it and closes the panel. A
 * reward is handed over only in OnBack, which claims it and then closes. While enabled, the panel
 * also holds a back button handle that leads to the same OnBack.
 */
#include "game/menus/widgets/item_offer_panel.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/base/log.h"
#include "engine/base/mathf.h"
#include "engine/render/texture_2d.h"
#include "engine/scene/show.h"
#include "engine/ui/label_texts.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_texture.h"
#include "game/core/definitions/coins_key.h"
#include "game/core/definitions/gems_key.h"
#include "game/items/inventory/chain_ownership.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/inventory/personal_discounts.h"
#include "game/items/inventory/weapon_trials.h"
#include "game/items/registry/item_registry.h"
#include "game/items/weapons/item_prefab.h"
#include "game/localization/localizer.h"
#include "game/menus/armoury/armoury_categories.h"
#include "game/menus/armoury/currency_payment.h"
#include "game/menus/armoury/item_grants.h"
#include "game/menus/armoury/item_prices.h"
#include "game/online/config/experiment_cohort.h"
#include "game/progression/rating/match_rating.h"
#include "game/progression/rating/performance_balancer.h"
#include "game/services/analytics/analytics_events.h"
#include "game/services/analytics/analytics_facade.h"
#include "protocol/game_modes.h"

namespace quenzo {

QUENZO_REGISTER(ItemOfferPanel);

void ItemOfferPanel::Describe(Schema<ItemOfferPanel>& schema) {
  schema.Field("offerTitle", &ItemOfferPanel::offerTitle)
      .Field("rewardObject", &ItemOfferPanel::rewardObject)
      .Field("buyButton", &ItemOfferPanel::buyButton)
      .Field("coinsNow", &ItemOfferPanel::coinsNow)
      .Field("coinsWas", &ItemOfferPanel::coinsWas)
      .Field("gemsNow", &ItemOfferPanel::gemsNow)
      .Field("gemsWas", &ItemOfferPanel::gemsWas)
      .Field("preview", &ItemOfferPanel::preview)
      .Field("nameLabels", &ItemOfferPanel::nameLabels)
      .Field("rewardOnlyObject", &ItemOfferPanel::rewardOnlyObject)
      .Field("offerOnlyObject", &ItemOfferPanel::offerOnlyObject)
      .Field("tierLabels", &ItemOfferPanel::tierLabels)
      .Field("refreshLabels", &ItemOfferPanel::refreshLabels)
      .Method("OnBuyClicked", &ItemOfferPanel::OnBuyClicked)
      .Method("OnBack", &ItemOfferPanel::OnBack);
}

namespace {

// The last label under a price object shows its amount; one before it may caption it.
void SetAmount(const Ref<GameObject>& object, int amount) {
  if (!object) return;
  const std::vector<Ref<UILabel>> labels = object->GetComponentsInChildren<UILabel>(true);
  if (!labels.empty()) labels.back()->set_text(std::to_string(amount));
}

}  // namespace

int ItemOfferPanel::RefreshMinutes(float seconds) {
  // Rounds to the nearest minute: 100 seconds is 1.67 minutes and gives 2.
  return Mathf::RoundToInt(seconds / 60);
}

void ItemOfferPanel::SetItem(const std::string& tag) {
  itemTag = tag;
  category = ItemRegistry::GetCategory(tag);
  // The two lookups differ in their fourth argument alone. Setup shows the first amount in the
  // "now" objects and the second in the "was" objects; only the first is ever charged.
  primaryPrice = ItemPrices::GetItemPrice(tag, category, false, true, false);
  secondaryPrice = ItemPrices::GetItemPrice(tag, category, false, false, false);
  const Ref<Texture2D> picture = ItemRegistry::LoadPrefab(tag, category);
  // Without a picture, the preview keeps the texture it had.
  if (picture && preview) preview->set_mainTexture(picture);
  SetTexts(nameLabels, ItemRegistry::GetDisplayNameOfTag(tag));
}

void ItemOfferPanel::Setup(bool offer) {
  offerMode = offer;
  Show(offerTitle, offerMode);
  Show(buyButton, offerMode);
  Show(offerOnlyObject, offerMode);
  Show(rewardObject, !offerMode);
  Show(rewardOnlyObject, !offerMode);

  // The primary price's currency picks the pair of price objects for both amounts. If it is
  // neither coins nor gems, both pairs stay hidden, as they do for a reward.
  const bool inFirst = primaryPrice.get_Currency() == CoinsCurrency::CoinsKey;
  const bool inSecond = primaryPrice.get_Currency() == GemsCurrency::GemsKey;
  ShowPrices(coinsNow, coinsWas, offerMode && inFirst);
  ShowPrices(gemsNow, gemsWas, offerMode && inSecond);

  if (offerMode) {
    bool roundToFive = false;
    const int discount = ItemPrices::GetDiscountPercent(itemTag, roundToFive);
    const int minutes = RefreshMinutes(PersonalDiscounts::GetRefreshIntervalSeconds());
    // The localized term is a format string known only at run time, hence fmt::runtime. It gets
    // the minutes as its first argument and the discount as its second, and fmt throws if it asks
    // for a third.
    SetTexts(refreshLabels, fmt::format(fmt::runtime(Localizer::Get(kRefreshTerm)), minutes, discount));
    return;
  }
  // The balancer's tier is used only when the experiment is on and the balancer exists; otherwise
  // the rating's bracket is shown.
  const int tier = ExperimentCohort::UseBalancer && PerformanceBalancer::get_Instance()
                       ? PerformanceBalancer::get_Instance()->GetTier()
                       : MatchRating::get_Instance().GetBracketValue();
  SetTexts(tierLabels, fmt::format(fmt::runtime(Localizer::Get(kTierTerm)), tier));
}

void ItemOfferPanel::ShowPrices(const Ref<GameObject>& primary, const Ref<GameObject>& secondary, bool shown) {
  Show(primary, shown);
  Show(secondary, shown);
  // Hidden price objects keep their old amounts, which are written again when they are next shown.
  if (!shown) return;
  SetAmount(primary, primaryPrice.get_Amount());
  SetAmount(secondary, secondaryPrice.get_Amount());
}

// The money is taken without a further question when the balance covers it; a shortfall opens the shop.
void ItemOfferPanel::OnBuyClicked() {
  if (!offerMode) return;
  // Stops an item with a zero amount or no currency from going through payment and being granted
  // for nothing.
  if (primaryPrice.get_Amount() <= 0 || primaryPrice.get_Currency().empty()) {
    Log::Warning("\"{}\" is not for sale: its price is unknown", itemTag);
    return;
  }
  const Ref<ItemOfferPanel> panel = this;
  // Amount and currency are copied, so that the purchase is logged at the price asked even if
  // SetItem changes the panel before the payment answers.
  const int amount = primaryPrice.get_Amount();
  const std::string currency = primaryPrice.get_Currency();
  CurrencyPayment::PayWithCurrency(
      gameObject(), primaryPrice,
      [panel, amount, currency] {
        if (panel) panel->ConfirmPurchase(amount, currency);
      },
      [] {}, nullptr, nullptr, nullptr);
}

void ItemOfferPanel::ConfirmPurchase(int amount, const std::string& currency) {
  ItemGrants::RaiseItemAcquired();
  ItemGrants::GrantItem(category, itemTag, 1, 0, nullptr, nullptr, true, false);

  // Looked up after the grant, so that the answer can take the new item into account. When nothing
  // in the chain is reported as owned, the next item in it supplies the text instead.
  std::string owned = ChainOwnership::LastOwnedInChainOrSpecial(itemTag);
  if (owned.empty()) owned = ChainOwnership::NextInChain(itemTag);
  const std::string text = ItemRegistry::GetItemText(owned, owned, category, owned);
  const Ref<ItemPrefab> weapon =
      ArmouryCategories::IsWeaponCategory(category) ? ItemRegistry::LoadWeaponComponentOfTag(owned) : Ref<ItemPrefab>();
  // For anything but a weapon the component is null, so the flag logged is false.
  const bool lastStanding = weapon && weapon->IsAllowedInMode(GameMode::kLastStanding);
  std::string label = AnalyticsFacade::LookupName(category);
  // A category without an analytics name is logged by its number.
  if (label.empty()) label = std::to_string(category);
  // An item without text is left out of the analytics, but the purchase stands and the panel still
  // closes.
  if (!text.empty()) {
    AnalyticsEvents::LogItemAction(text, label, lastStanding);
    AnalyticsFacade::LogDetailedEvent(text, label, 1, amount, currency);
  }
  Close();
}

void ItemOfferPanel::OnEnable() {
  // Releases any earlier handle first, so that the panel never holds two registrations.
  backHandle.Dispose();
  if (const Ref<BackButtonStack> stack = BackButtonStack::get_Instance())
    backHandle = stack->Register(this, &ItemOfferPanel::OnBack, "Item offer");
}

void ItemOfferPanel::OnDisable() {
  backHandle.Dispose();
}

// Leaving is what claims a reward, so any path that calls Close alone would drop it. In a sale,
// going back closes the panel without buying.
void ItemOfferPanel::OnBack() {
  if (!offerMode) ClaimReward();
  Close();
}

// The item is granted as a trial, then the grant is reported to one system only, chosen by the
// same experiment flag that Setup reads for the tier. The balancer is told the prefab name, or the
// tag when the registry has no record.
void ItemOfferPanel::ClaimReward() {
  if (const Ref<WeaponTrials> trials = WeaponTrials::Instance) trials->GrantTrialItem(itemTag);
  if (ExperimentCohort::UseBalancer) {
    const Ref<PerformanceBalancer> balancer = PerformanceBalancer::get_Instance();
    const ItemRecord* record = ItemRegistry::GetByTag(itemTag);
    if (balancer) balancer->OnItemGranted(record ? record->get_PrefabName() : itemTag);
  } else {
    MatchRating::get_Instance().OnItemGranted();
  }
}

// Destroys the panel, so callers make it their last step.
void ItemOfferPanel::Close() {
  transform()->SetParent(nullptr);
  Destroy(gameObject());
}

}  // namespace quenzo
