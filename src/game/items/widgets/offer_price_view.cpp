/*
 * Fills the offer's caption and price from the remote settings each time the view is enabled, or
 * when Refresh is called. The settings are static, so a view already on screen needs that call to
 * follow a change.
 */
#include "game/items/widgets/offer_price_view.h"

#include "engine/base/text.h"
#include "engine/base/utf.h"
#include "engine/ui/ui_label.h"
#include "game/core/definitions/coins_key.h"
#include "game/localization/localizer.h"
#include "game/online/config/remote_settings.h"

namespace quenzo {
namespace {

constexpr int kLongText = 48;
constexpr int kLongTextWidth = 690;

}  // namespace

QUENZO_REGISTER(OfferPriceView);

void OfferPriceView::Describe(Schema<OfferPriceView>& schema) {
  schema.Required("offerLabel", &OfferPriceView::offerLabel)
      .Required("priceLabel", &OfferPriceView::priceLabel)
      .Required("coinIcon", &OfferPriceView::coinIcon)
      .Required("gemIcon", &OfferPriceView::gemIcon);
}

void OfferPriceView::Refresh() {
  offerLabel->set_text(Text::Format(Localizer::Get("gadget.specialOffer"), RemoteSettings::OfferValue));
  // Measured after formatting, since both the translation and the value add to the length. From 48
  // on, the text shrinks to fit a width of 690.
  if (Utf::Length(offerLabel->text()) >= kLongText) {
    offerLabel->set_overflowMethod(UILabel::Overflow::ShrinkContent);
    offerLabel->set_width(kLongTextWidth);
  }

  const ItemPrice& price = RemoteSettings::OfferPrice;
  const bool inCoins = price.get_Currency() == CoinsCurrency::CoinsKey;
  priceLabel->set_text(fmt::format("{}?", price.get_Amount()));
  coinIcon->SetActive(inCoins);
  gemIcon->SetActive(!inCoins);
}

}  // namespace quenzo
