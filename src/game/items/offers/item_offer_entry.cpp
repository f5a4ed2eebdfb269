/*
 * Fills one card of the offer strip and passes on the taps it receives. Show stores the tag first,
 * since the discount, price and picture are all looked up by it, then sets the badges, the price
 * and the image. Score reads its result back from the badges' active state, so it means something
 * only after Show. The tappable child finds its card among its parents, swaps the picture through
 * ShowPressed and raises OfferClicked with the card's tag.
 */
#include "game/items/offers/item_offer_entry.h"

#include "engine/base/guard.h"
#include "engine/render/texture_2d.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_texture.h"
#include "game/core/definitions/coins_key.h"
#include "game/items/registry/item_registry.h"
#include "game/localization/localizer.h"
#include "game/menus/armoury/item_prices.h"

namespace quenzo {
namespace {

constexpr Color kCoinColor = {1, 0.8627f, 0, 1};
constexpr Color kGemColor = {0.3176f, 0.8117f, 1, 1};

// Each weight exceeds the sum of those below it (100 + 50 + 10 = 160, under 1000), so a lesser
// badge can break a tie but not overturn a greater one.
constexpr int kStickerPacksScore = 1000;
constexpr int kFeaturedScore = 100;
constexpr int kPromotedScore = 50;
constexpr int kSaleScore = 10;

}  // namespace

QUENZO_REGISTER(ItemOfferEntry);
QUENZO_REGISTER(ItemOfferPress);

void ItemOfferEntry::Describe(Schema<ItemOfferEntry>& schema) {
  schema.Required("image", &ItemOfferEntry::image)
      .Required("stickerPacksMarker", &ItemOfferEntry::stickerPacksMarker)
      .Required("featuredBadge", &ItemOfferEntry::featuredBadge)
      .Required("promotedBadge", &ItemOfferEntry::promotedBadge)
      .Required("discountBadge", &ItemOfferEntry::discountBadge)
      .Required("discountLabel", &ItemOfferEntry::discountLabel)
      .Required("priceTag", &ItemOfferEntry::priceTag)
      .Required("priceLabel", &ItemOfferEntry::priceLabel)
      .Required("currencyIcon", &ItemOfferEntry::currencyIcon);
}

void ItemOfferEntry::Show(const Offer& offer) {
  tag = offer.tag;
  const bool isStickerPacks = tag == kStickerPacksTag;
  stickerPacksMarker->SetActive(isStickerPacks);
  featuredBadge->SetActive(offer.featured);
  promotedBadge->SetActive(offer.promoted);
  // Cleared before the lookup, so that a lookup that fails leaves no discount instead of the one
  // from the offer shown before.
  discountValue = 0;
  if (offer.onSale) {
    Guard(this, "reading an offer's discount", [this] {
      bool roundsToFive = false;
      discountValue = ItemPrices::GetDiscountPercent(tag, roundsToFive);
    });
  }
  // An item is listed on sale before its discount is known, or when it has none: that is no sale.
  const bool onSale = discountValue > 0;
  discountBadge->SetActive(onSale);
  if (onSale) discountLabel->set_text(fmt::format("{} {}%", Localizer::get_TermItemText(), discountValue));
  ShowPrice(onSale);

  if (isStickerPacks) return;
  normalImage = ItemRegistry::LoadPrefab(tag, ItemRegistry::GetCategory(tag));
  // Both states share one texture, so pressing an item's card leaves its picture as it is.
  pressedImage = normalImage;
  ShowPressed(false);
}

void ItemOfferEntry::ShowPrice(bool onSale) {
  std::optional<ItemPrice> price;
  if (tag != kStickerPacksTag) {
    // An item with an alt key is priced by that key, and others by their own tag.
    const std::string altKey = ItemRegistry::GetAltKeyOfTag(tag);
    price = ItemRegistry::GetPrice(altKey.empty() ? tag : altKey, -1);
  }
  priceTag->SetActive(price.has_value());
  if (!price) return;

  // Without a discounted price (nothing further to buy at a discount) the listed price stands, never a free one.
  const ItemPrice asked =
      onSale ? ItemPrices::TryGetItemPrice(tag, ItemRegistry::GetCategory(tag), false, true, false).value_or(*price)
             : *price;
  // The listed price decides colour and icon even when the amount is the discounted one; whatever
  // is not coins is shown as gems.
  const bool inCoins = price->get_Currency() == CoinsCurrency::CoinsKey;
  priceLabel->set_text(std::to_string(asked.get_Amount()));
  priceLabel->set_color(inCoins ? kCoinColor : kGemColor);
  currencyIcon->set_spriteName(inCoins ? "coin" : "gem");
}

void ItemOfferEntry::ShowPressed(bool pressed) {
  // With no picture loaded, the image keeps the texture it has.
  if (const Ref<Texture> picture = pressed ? pressedImage : normalImage) image->set_mainTexture(picture);
}

// Active states count as 0 or 1: a featured card with a real discount scores 100 + 10 = 110, and a
// promoted one 50 + 10 = 60.
int ItemOfferEntry::Score() const {
  return kStickerPacksScore * stickerPacksMarker->activeSelf() + kFeaturedScore * featuredBadge->activeSelf() +
         kPromotedScore * promotedBadge->activeSelf() + kSaleScore * discountBadge->activeSelf();
}

void ItemOfferPress::OnPress(bool pressed) {
  GetComponentInParent<ItemOfferEntry>()->ShowPressed(pressed);
}

void ItemOfferPress::OnClick() {
  // A copy, so that the log line below still has the tag if a listener removes the card.
  const std::string tag = GetComponentInParent<ItemOfferEntry>()->tag;
  OfferClicked.Raise(tag);
  Log::Info("The offer of {} was tapped", tag);
}

}  // namespace quenzo
