/*
 * Binds the cloned pack buttons of the currency shop to a pack and a click handler, and fills in
 * their texts, icon and highlight. Setup stores the pack, replaces the click subscription and ends
 * in the virtual Refresh, so the offer kind's own Refresh already runs inside the base Setup.
 * Store readiness arrives separately, through SetAvailable. The offer kind reads the running timed
 * offer afresh in both Setup and Refresh, and keeps its product and last value in between so that
 * it can notice a change.
 */
#include "game/menus/shop/currency_shop_buttons.h"

#include <cmath>

#include "engine/animation/animator.h"
#include "engine/base/date_time.h"
#include "engine/base/guard.h"
#include "engine/base/text.h"
#include "engine/device/player_prefs.h"
#include "engine/render/texture.h"
#include "engine/ui/label_texts.h"
#include "engine/ui/layout/ui_grid.h"
#include "engine/ui/tweens/ui_tweener.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_texture.h"
#include "game/core/components/button_handler.h"
#include "game/core/definitions/gems_key.h"
#include "game/core/platform/device_class.h"
#include "game/core/util/common_utils.h"
#include "game/items/tables/currency_reward_store.h"
#include "game/localization/localizer.h"
#include "game/online/config/remote_config.h"
#include "game/online/config/remote_settings.h"
#include "game/online/offers/offer_badge.h"

namespace quenzo {
namespace {

constexpr char kBonusFormat[] = "+{0}%";
constexpr char kCoinsIconPrefix[] = "menus/shop/icons/coins_";
constexpr char kGemsIconPrefix[] = "menus/shop/icons/gems_";
constexpr char kIdleState[] = "Idle";
constexpr char kHighlightState[] = "Highlight";
constexpr char kBonusState[] = "Bonus";
constexpr char kOldPriceTerm[] = "shop.oldPrice";
constexpr char kOfferValueTerm[] = "shop.offerValue";
constexpr char kTimeLeftTerm[] = "shop.timeLeft";
constexpr char kValueKey[] = "benefit";
constexpr char kPriceFactorKey[] = "priceFactor";
constexpr float kPulseSeconds = 0.2f;
constexpr int kRecentDays = 14;
constexpr int64_t kSecondsPerDay = 86400;

void SetAll(const std::vector<Ref<GameObject>>& objects, bool active) {
  for (const Ref<GameObject>& object : objects) {
    if (object) object->SetActive(active);
  }
}

}  // namespace

QUENZO_REGISTER(CurrencyShopStandardButton);
QUENZO_REGISTER(CurrencyShopOfferButton);

void CurrencyShopPackButton::Describe(Schema<CurrencyShopPackButton>& schema) {
  schema.Field("iconWidget", &CurrencyShopPackButton::iconWidget)
      .Field("priceLabel", &CurrencyShopPackButton::priceLabel)
      .Required("buttonHolder", &CurrencyShopPackButton::buttonHolder)
      .Field("adHintElement", &CurrencyShopPackButton::adHintElement)
      .Field("availableObjects", &CurrencyShopPackButton::availableObjects)
      .Field("unavailableObjects", &CurrencyShopPackButton::unavailableObjects);
}

void CurrencyShopPackButton::Setup(const std::optional<StoreProduct>&, const EntryRecord& pack,
                                   const ClickFactory& factory) {
  boundPack = pack;
  // The old subscription must go before clickHandler is replaced: Unsubscribe clears the handler,
  // so in the opposite order it would wipe the new one. Without this call a second Setup would
  // leave two handlers on one button. A null factory leaves the button without a click.
  Unsubscribe();
  clickHandler = factory ? factory(pack) : nullptr;
  Subscribe();
  Refresh();
}

void CurrencyShopPackButton::SetPriceText(const std::string& text) {
  if (priceLabel) priceLabel->set_text(text);
}

void CurrencyShopPackButton::SetAvailable(bool available) {
  isAvailable = available;
  SetAll(availableObjects, available);
  SetAll(unavailableObjects, !available);
}

Ref<ButtonHandler> CurrencyShopPackButton::GetButton() {
  if (!cachedButton && buttonHolder) cachedButton = buttonHolder->GetComponent<ButtonHandler>();
  if (!cachedButton) Log::Error("The pack button {} has no button", gameObject()->name());
  return cachedButton;
}

void CurrencyShopPackButton::Subscribe() {
  if (!clickHandler) return;
  Guard(this, "wiring a pack button", [&] {
    if (const Ref<ButtonHandler> button = GetButton()) clickSubscription = button->Clicked.Add(this, clickHandler);
  });
}

void CurrencyShopPackButton::Unsubscribe() {
  Guard(this, "unwiring a pack button", [&] {
    // Tests cachedButton rather than calling GetButton, so teardown neither searches for a button
    // nor logs that there is none.
    if (clickHandler && cachedButton) cachedButton->Clicked.Remove(clickSubscription);
  });
  clickHandler = nullptr;
  clickSubscription = {};
}

void CurrencyShopPackButton::Refresh() {
  // Ads are never offered for packs by this build's ad scheduler, so the hint stays hidden.
  CommonUtils::SetActiveIfChanged(adHintElement, false);
}

void CurrencyShopPackButton::Awake() {
  Refresh();
}

void CurrencyShopPackButton::OnDestroy() {
  Unsubscribe();
}

bool CurrencyShopPackButton::IsStoredDateRecent() {
  const std::optional<DateTime> stored = DateTime::TryParse(PlayerPrefs::GetString(kRecentDateKey));
  // Text that does not parse as a date gives false. The limit is included and days are fractional:
  // exactly 14 days passes, 14.5 does not.
  return stored && (DateTime::Now() - *stored).TotalDays() <= kRecentDays;
}

// The standard kind.

void CurrencyShopStandardButton::Describe(Schema<CurrencyShopStandardButton>& schema) {
  schema.Extends<CurrencyShopPackButton>()
      .Field("unavailableMarker", &CurrencyShopStandardButton::unavailableMarker)
      .Field("availableMarker", &CurrencyShopStandardButton::availableMarker)
      .Field("amountLabels", &CurrencyShopStandardButton::amountLabels)
      .Field("tripleAmountLabels", &CurrencyShopStandardButton::tripleAmountLabels)
      .Field("bonusElement", &CurrencyShopStandardButton::bonusElement)
      .Field("bonusLabel", &CurrencyShopStandardButton::bonusLabel)
      .Field("highlightElement", &CurrencyShopStandardButton::highlightElement)
      .Field("offerMarker", &CurrencyShopStandardButton::offerMarker);
}

void CurrencyShopStandardButton::Setup(const std::optional<StoreProduct>& product, const EntryRecord& pack,
                                       const ClickFactory& factory) {
  CurrencyShopPackButton::Setup(product, pack, factory);
  // The amount has to be filled in before Setup, as BindPackButton does. A pack of 500 shows 500
  // here and 1500 in the triple labels.
  SetTexts(amountLabels, std::to_string(pack.amount));
  SetTexts(tripleAmountLabels, std::to_string(pack.amount * 3));
  if (offerMarker) {
    // Detaching first lets a second Setup start from a detached badge instead of attaching it
    // twice.
    offerMarker->Detach();
    offerMarker->Attach();
    offerMarker->SetPack(pack);
  }
}

void CurrencyShopStandardButton::SetAvailable(bool available) {
  CurrencyShopPackButton::SetAvailable(available);
  if (bonusElement) bonusElement->SetActive(!available && HasBonus());
  if (!available && boundPack && bonusLabel && HasBonus()) {
    bonusLabel->set_text(Text::Format(kBonusFormat, boundPack->badgeValue));
  }
  RefreshHighlight();
  CommonUtils::SetActiveIfChanged(unavailableMarker, !available);
  CommonUtils::SetActiveIfChanged(availableMarker, available);
}

void CurrencyShopStandardButton::RefreshHighlight() {
  if (!boundPack) Log::Warning("The pack button {} has no pack", gameObject()->name());
  const Ref<RemoteConfig> config = RemoteConfig::Instance;
  // With no bound pack or no RemoteConfig the element is hidden, not left in its last state. This
  // runs from SetAvailable and again when the item list loads, because buttons can be built before
  // that list arrives.
  const bool highlighted = boundPack && config && config->IsPackListed(*boundPack);
  if (highlightElement) highlightElement->SetActive(highlighted);
  PlayHighlight(highlighted);
}

void CurrencyShopStandardButton::PlayHighlight(bool highlighted) {
  const Ref<RemoteConfig> config = RemoteConfig::Instance;
  // While the feature is enabled both animators are left alone. Otherwise a pack with a bonus
  // sends bonusAnimator to Idle, or, when highlighted, to Highlight and highlightAnimator to
  // Bonus. A highlighted pack without a bonus plays only Idle on highlightAnimator, and a plain
  // one plays nothing.
  if (config && config->get_IsFeatureEnabled()) return;
  if (HasBonus() && bonusAnimator) {
    if (!highlighted) return bonusAnimator->Play(kIdleState);
    bonusAnimator->Play(kHighlightState);
  } else if (!highlighted) {
    return;
  }
  if (highlightAnimator) highlightAnimator->Play(HasBonus() ? kBonusState : kIdleState);
}

std::string CurrencyShopStandardButton::GetIconName() const {
  // Icons are numbered from 1 while packs count from 0, so gem pack 6 loads gems_7. An unbound
  // button gets the name of the first coin icon.
  const bool isGems = boundPack && boundPack->currencyKey == GemsCurrency::GemsKey;
  return (isGems ? kGemsIconPrefix : kCoinsIconPrefix) + std::to_string((boundPack ? boundPack->index : 0) + 1);
}

void CurrencyShopStandardButton::Start() {
  if (!boundPack) {
    Log::Error("The pack button {} was never bound", gameObject()->name());
    return;
  }
  // The icon waits for Start because a clone's Awake can run before Setup has bound the pack.
  // Setup must therefore come before Start.
  if (iconWidget) iconWidget->set_mainTexture(Resources::Load<Texture>(GetIconName()));
}

void CurrencyShopStandardButton::Awake() {
  highlightAnimator = highlightElement ? highlightElement->GetComponent<Animator>() : nullptr;
  bonusAnimator = bonusElement ? bonusElement->GetComponent<Animator>() : nullptr;
  // ItemListLoaded is a static event that outlives this button, so OnDestroy has to remove the
  // handler again.
  RemoteConfig::ItemListLoaded.Add(this, &CurrencyShopStandardButton::RefreshHighlight);
  CurrencyShopPackButton::Awake();
}

void CurrencyShopStandardButton::OnDestroy() {
  RemoteConfig::ItemListLoaded.Remove(this, &CurrencyShopStandardButton::RefreshHighlight);
  if (offerMarker) offerMarker->Detach();
  CurrencyShopPackButton::OnDestroy();
}

bool CurrencyShopStandardButton::IsLowEndDevice() {
  return DeviceClass::get_IsWeakDevice();
}

// The offer kind.

void CurrencyShopOfferButton::Describe(Schema<CurrencyShopOfferButton>& schema) {
  schema.Extends<CurrencyShopPackButton>()
      .Field("amountGrid", &CurrencyShopOfferButton::amountGrid)
      .Field("pulseTweens", &CurrencyShopOfferButton::pulseTweens)
      .Field("timerLabels", &CurrencyShopOfferButton::timerLabels)
      .Field("valueLabels", &CurrencyShopOfferButton::valueLabels)
      .Field("coinAmountLabels", &CurrencyShopOfferButton::coinAmountLabels)
      .Field("gemAmountLabels", &CurrencyShopOfferButton::gemAmountLabels)
      .Field("oldPriceLabels", &CurrencyShopOfferButton::oldPriceLabels);
}

void CurrencyShopOfferButton::Setup(const std::optional<StoreProduct>& product, const EntryRecord& pack,
                                    const ClickFactory& factory) {
  // The product handed in is tested, not the one kept from an earlier binding, which is none the first time.
  if (!product) return Log::Error("The offer button has no product");
  if (product->id.empty()) return Log::Error("The offer button's product has no identifier");
  // Stored before the base Setup, because that call reaches this class's Refresh, which compares
  // the running offer's product with offerProduct. A product rejected above leaves the earlier
  // binding and click untouched.
  offerProduct = product;
  CurrencyShopPackButton::Setup(product, pack, factory);
  Guard(this, "setting up the offer button", [&] {
    const std::optional<JsonObject> offer = RemoteSettings::GetActiveTimedOffer();
    // The exceptions leave this block early: the labels below keep their earlier texts, while the
    // pack and click bound above stay in place.
    if (!offer) throw InvalidOperation("no timed offer is running");
    const JsonValue timedEvent(*offer);
    const std::optional<CurrencyReward> reward = CurrencyRewardStore::ParseReward(timedEvent);
    if (!reward) throw InvalidOperation("the timed offer has no reward");

    SetTexts(coinAmountLabels, std::to_string(reward->coinAmount));
    SetTexts(gemAmountLabels, std::to_string(reward->gemAmount));
    // The pack's own currency leads. For a gem pack the first gem label becomes the first sibling
    // and the first coin label the last; Reposition follows so that the layout sees the new order.
    const bool isGems = pack.currencyKey == GemsCurrency::GemsKey;
    const auto& leading = isGems ? gemAmountLabels : coinAmountLabels;
    const auto& trailing = isGems ? coinAmountLabels : gemAmountLabels;
    if (!leading.empty() && leading.front()) leading.front()->transform()->SetAsFirstSibling();
    if (!trailing.empty() && trailing.front()) trailing.front()->transform()->SetAsLastSibling();
    if (amountGrid) amountGrid->Reposition();

    // Without a factor the old price is just the current one, rounded. A price of 4.99 with a
    // factor of 2 gives 9.98, which is shown as 10 after the currency code.
    const double factor = timedEvent.Has(kPriceFactorKey) ? timedEvent[kPriceFactorKey].ToDouble() : 1.0;
    const double oldPrice = std::round(offerProduct->price * factor);
    const std::string priceText = Text::Format("{0} {1}", offerProduct->currencyCode, static_cast<int64_t>(oldPrice));
    SetTexts(oldPriceLabels, Text::Format(Localizer::Get(kOldPriceTerm), priceText));

    offerValue = static_cast<int>(timedEvent[kValueKey].ToInt64());
    ApplyValue();
    RefreshTimer(timedEvent);
  });
}

void CurrencyShopOfferButton::Refresh() {
  CurrencyShopPackButton::Refresh();
  Guard(this, "refreshing the offer button", [&] {
    const std::optional<JsonObject> offer = RemoteSettings::GetActiveTimedOffer();
    if (!offer) return Log::Error("The offer button stands without a timed offer");
    const JsonValue timedEvent(*offer);
    // Before the first Setup there is no offerProduct and the check is skipped, so the Refresh
    // from Awake can still set the timer.
    if (offerProduct && timedEvent[RemoteSettings::kOfferProductKey].ToText() != offerProduct->id) {
      return Log::Error("The timed offer is not for {}", offerProduct->id);
    }
    const int value = static_cast<int>(timedEvent[kValueKey].ToInt64());
    // A pulse in progress blocks another, and a value that changes meanwhile is not stored, so the
    // first Refresh after EndPulse still sees the difference. When 30 becomes 50, offerValue is 50
    // at once, but the labels show it only when EndPulse runs 0.2 seconds later.
    if (!pulsePlayed && value != offerValue) {
      offerValue = value;
      for (const Ref<UITweener>& tween : pulseTweens) {
        if (!tween) continue;
        tween->ResetToBeginning();
        tween->PlayForward();
      }
      pulsePlayed = true;
      Invoke(&CurrencyShopOfferButton::EndPulse, kPulseSeconds);
    }
    RefreshTimer(timedEvent);
  });
}

void CurrencyShopOfferButton::EndPulse() {
  pulsePlayed = false;
  ApplyValue();
}

void CurrencyShopOfferButton::ApplyValue() {
  SetTexts(valueLabels, Text::Format(Localizer::Get(kOfferValueTerm), offerValue));
}

void CurrencyShopOfferButton::RefreshTimer(const JsonValue& timedEvent) {
  // The field is used as a length of time in seconds. From 86400, one full day, the captioned
  // duration is shown; 86399 still gives the bare clock.
  const int64_t seconds = timedEvent[RemoteSettings::kOfferEndKey].ToInt64();
  const std::string text = seconds >= kSecondsPerDay ? Text::Format("{0} {1}", Localizer::Get(kTimeLeftTerm),
                                                                    CommonUtils::FormatDurationOrDays(seconds))
                                                     : CommonUtils::FormatClock(seconds);
  SetTexts(timerLabels, text);
}

}  // namespace quenzo
