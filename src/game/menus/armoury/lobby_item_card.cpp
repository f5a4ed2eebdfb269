/*
 * Keeps one carousel card up to date from two sides. A repeating routine works out the price and
 * discount for the card's tag, while timer events redraw the count that belongs to displayTag, a
 * separate field that SetItem leaves alone. Size and placement come from outside through
 * SetExpansion, which touches neither the price nor the count.
 */
#include "game/menus/armoury/lobby_item_card.h"

#include <algorithm>

#include "engine/ui/ui_label.h"
#include "engine/ui/ui_widget.h"
#include "game/core/definitions/coins_key.h"
#include "game/core/definitions/gems_key.h"
#include "game/core/util/common_utils.h"
#include "game/items/inventory/chain_ownership.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/wear/tiered_item_tags.h"
#include "game/match/weapons/item_effect_timers.h"
#include "game/menus/armoury/item_prices.h"
#include "game/storage/storage.h"

namespace quenzo {
namespace {

constexpr float kRefreshSeconds = 0.5f;
constexpr float kModelDepth = -55;
constexpr float kMarkerDepth = -300;
constexpr float kPriceDrop = -70;
constexpr float kPriceScale = 0.75f;

// Compares the text, not the pointers, because tag is a std::string.
bool IsCounted(const std::string& tag) {
  return std::ranges::any_of(ItemEffectTimers::effectTagList, [&](const char* counted) { return tag == counted; });
}

}  // namespace

QUENZO_REGISTER(LobbyItemCard);

void LobbyItemCard::Describe(Schema<LobbyItemCard>& schema) {
  schema.Required("priceBlock", &LobbyItemCard::priceBlock)
      .Required("gemIcon", &LobbyItemCard::gemIcon)
      .Required("coinIcon", &LobbyItemCard::coinIcon)
      .Field("priceLabels", &LobbyItemCard::priceLabels)
      .Field("discountBadges", &LobbyItemCard::discountBadges)
      .Required("priceBackground", &LobbyItemCard::priceBackground)
      .Required("lockedMarker", &LobbyItemCard::lockedMarker)
      .Required("nextStepMarker", &LobbyItemCard::nextStepMarker)
      .Field("countLabel", &LobbyItemCard::countLabel)
      .Field("nextStepMarkerOffset", &LobbyItemCard::nextStepMarkerOffset)
      .Method("FirstRefresh", &LobbyItemCard::FirstRefresh);
}

void LobbyItemCard::SetItem(const std::string& itemTag, int itemCategory) {
  tag = itemTag;
  category = itemCategory;
  StartRefresh();
}

// Both SetItem and OnEnable come here, so the running routine is stopped first; otherwise each
// call would add another loop, and an old one would go on writing the previous item's price.
void LobbyItemCard::StartRefresh() {
  if (tag.empty()) return;
  StopAllCoroutines();
  StartCoroutine(RefreshRoutine(tag, category));
}

// The tag and category are taken by value because the routine outlives the call that starts it. It
// therefore keeps pricing the item it began with: set_Tag and set_Category alone do not reach it
// until StartRefresh runs again. The wait counts real time, so prices stay current while game time
// is slowed or stopped.
Routine LobbyItemCard::RefreshRoutine(std::string itemTag, int itemCategory) {
  while (true) {
    RefreshPrice(itemTag, itemCategory);
    co_await WaitForSecondsRealtime(kRefreshSeconds);
  }
}

void LobbyItemCard::RefreshPrice(const std::string& itemTag, int itemCategory) {
  // The next step of the chain to buy, and the last one owned.
  const std::string next = ChainOwnership::NextInChain(itemTag);
  const std::string owned = ChainOwnership::LastOwnedInChainOrSpecial(itemTag);
  // With steps A, B and C and only A owned, next is B, so only B's card shows a price. The second
  // test hides the price when both lookups give the same tag, as there is then nothing left to
  // buy.
  const bool offer = itemTag == next && owned != next;
  CommonUtils::SetActiveIfChanged(priceBlock, offer);
  if (!offer) return;
  const std::optional<ItemPrice> price = ItemPrices::TryGetItemPrice(next, itemCategory, false, true, false);
  // A price that could not be worked out is not offered.
  if (!price) {
    CommonUtils::SetActiveIfChanged(priceBlock, false);
    return;
  }
  bool roundToFive = false;
  const int discount = ItemPrices::GetDiscountPercent(next, roundToFive);
  for (const Ref<UILabel>& label : priceLabels)
    label->set_text(std::to_string(price->get_Amount()));
  // A discount of 25 reads "-25%"; at 0 the badge is hidden and its old text stays unseen.
  for (const Ref<UILabel>& badge : discountBadges) {
    CommonUtils::SetActiveIfChanged(badge->gameObject(), discount > 0);
    if (discount > 0) badge->set_text(kDiscountPrefix + std::to_string(discount) + kDiscountSuffix);
  }
  if (price->get_Currency() == GemsCurrency::GemsKey) {
    CommonUtils::SetActiveIfChanged(gemIcon, true);
    CommonUtils::SetActiveIfChanged(coinIcon, false);
  } else if (price->get_Currency() == CoinsCurrency::CoinsKey) {
    CommonUtils::SetActiveIfChanged(coinIcon, true);
    CommonUtils::SetActiveIfChanged(gemIcon, false);
  } else {
    CommonUtils::SetActiveIfChanged(coinIcon, false);
  }
  ApplyDiscountLayout(discount > 0);
}

// A discounted price gets a wider background, 135 instead of 80, and its first label moves from x
// 12 to 42. Further price labels keep their places.
void LobbyItemCard::ApplyDiscountLayout(bool discounted) {
  if (discounted) {
    if (!priceLabels.empty()) priceLabels.front()->transform()->set_localPosition({42, 0, 0});
    priceBackground->set_width(135);
  } else {
    priceBackground->set_width(80);
    if (!priceLabels.empty()) priceLabels.front()->transform()->set_localPosition({12, 0, 0});
  }
}

// The count is stored under the base tag, so tiers with the same base share one number. Grenades
// also show their limit: 3 held with a limit of 10 gives "3/10".
void LobbyItemCard::RefreshCountLabel() {
  if (!countLabel) return;
  const std::string base = TieredItemTags::BaseTagOf(displayTag);
  std::string text = std::to_string(Storage::GetInt(base, false));
  if (!displayTag.empty() && base == TieredItemTags::kGrenade)
    text += kCountSeparator + std::to_string(TieredItemTags::MaxCountOf(base));
  countLabel->set_text(text);
}

// Timer events arrive for other items too, so only an exact match with this card's displayTag
// redraws the label.
void LobbyItemCard::OnCountChanged(const std::string& changedTag) {
  if (!changedTag.empty() && !displayTag.empty() && changedTag == displayTag) RefreshCountLabel();
}

void LobbyItemCard::OnEnable() {
  StartRefresh();
  Invoke(&LobbyItemCard::FirstRefresh, Time::unscaledDeltaTime());
}

// A frame after the card shows, its price is looked at again, when the carousel has placed it.
void LobbyItemCard::FirstRefresh() {
  if (!tag.empty()) RefreshPrice(tag, category);
}

// displayTag has to be set before this runs, as the count label is switched on only here. Calling
// OnCountChanged directly fills in the first number without waiting for a timer event.
void LobbyItemCard::Start() {
  if (countLabel && IsCounted(displayTag)) {
    countLabel->gameObject()->SetActive(true);
    OnCountChanged(displayTag);
  }
  ItemEffectTimers::timerStarted.Add(this, &LobbyItemCard::OnCountChanged);
  ItemEffectTimers::timerEnded.Add(this, &LobbyItemCard::OnCountChanged);
}

// The timer events are shared and can outlast the card, so both subscriptions made in Start are
// dropped here.
void LobbyItemCard::OnDestroy() {
  ItemEffectTimers::timerStarted.RemoveAll(this);
  ItemEffectTimers::timerEnded.RemoveAll(this);
}

// The model and the lock grow with t, while the next-step mark and the price keep a fixed size and
// vanish at 0; those two only move outwards. At t = 0.5 the model has half of modelScale and the
// price sits at y = 0.5 * 1.4 * -70 = -49, reaching -98 at full size.
void LobbyItemCard::SetExpansion(float t) {
  const bool collapsed = t <= 0;
  if (model) {
    model->set_localScale(modelScale * t);
    model->set_localPosition({0, 0, kModelDepth});
  }
  if (nextStepMarker) {
    nextStepMarker->set_localScale(collapsed ? Vector3::zero : Vector3::one);
    // Only x and y of the offset count; its z gives way to kMarkerDepth.
    nextStepMarker->set_localPosition({nextStepMarkerOffset.x * t * 0.7f, nextStepMarkerOffset.y * t, kMarkerDepth});
  }
  if (lockedMarker) {
    lockedMarker->transform()->set_localScale(Vector3::one * t);
    lockedMarker->transform()->set_localPosition({0, 0, kMarkerDepth});
  }
  if (priceBackground) {
    priceBackground->transform()->set_localScale(collapsed ? Vector3::zero : Vector3::one * kPriceScale);
    priceBackground->transform()->set_localPosition({0, t * 1.4f * kPriceDrop, kMarkerDepth});
  }
}

}  // namespace quenzo
