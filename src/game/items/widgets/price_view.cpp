/*
 * Shows an amount and switches on one of two currency icons. Either icon may be left unset, hence
 * the null checks.
 */
#include "game/items/widgets/price_view.h"

#include "engine/ui/ui_label.h"
#include "game/items/registry/item_price.h"

namespace quenzo {

QUENZO_REGISTER(PriceView);

void PriceView::Describe(Schema<PriceView>& schema) {
  schema.Required("amountLabel", &PriceView::amountLabel)
      .Field("otherCurrencyIcon", &PriceView::otherCurrencyIcon)
      .Field("namedCurrencyIcon", &PriceView::namedCurrencyIcon);
}

void PriceView::SetPrice(const std::optional<ItemPrice>& price) {
  // No price leaves the former amount and icons on show.
  if (!price) return;
  amountLabel->set_text(std::to_string(price->get_Amount()));
  // Any currency but "Gems" gets the other icon.
  const bool named = price->get_Currency() == kNamedCurrencyKey;
  if (otherCurrencyIcon) otherCurrencyIcon->SetActive(!named);
  if (namedCurrencyIcon) namedCurrencyIcon->SetActive(named);
}

}  // namespace quenzo
