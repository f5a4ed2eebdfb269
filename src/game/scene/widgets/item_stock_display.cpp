/*
 * Reads the item's price and discount through ItemPrices and writes them into whatever marks and
 * labels the scene has bound. Update compares real time with the moment of the last refresh, so a
 * direct call to Refresh also puts off the next timed one. Clicks take a separate path to the
 * single callback.
 */
#include "game/scene/widgets/item_stock_display.h"

#include "engine/ui/ui_label.h"
#include "game/core/util/common_utils.h"
#include "game/items/registry/item_price.h"
#include "game/localization/localizer.h"
#include "game/menus/armoury/item_prices.h"

namespace quenzo {

QUENZO_REGISTER(ItemStockDisplay);

void ItemStockDisplay::Describe(Schema<ItemStockDisplay>& schema) {
  schema.Required("itemTag", &ItemStockDisplay::itemTag)
      .Field("category", &ItemStockDisplay::category)
      .Field("saleMarks", &ItemStockDisplay::saleMarks)
      .Field("countLabels", &ItemStockDisplay::countLabels)
      .Field("priceLabels", &ItemStockDisplay::priceLabels)
      .Method("InvokeClick", &ItemStockDisplay::InvokeClick);
}

void ItemStockDisplay::InvokeClick() {
  // Calling an empty std::function would throw, and a display without a listener is allowed.
  if (clickCallback) clickCallback();
}

void ItemStockDisplay::Update() {
  if (Time::realtimeSinceStartup() - kRefreshSeconds >= lastRefreshTime) Refresh();
}

void ItemStockDisplay::Refresh() {
  const ItemPrice price = ItemPrices::GetItemPrice(itemTag, category, false, true, false);
  for (const Ref<UILabel>& label : priceLabels) {
    label->set_text(std::to_string(price.get_Amount()));
  }
  bool roundToFive = false;
  // This number is the discount in percent: at 20 the marks show and each count label reads the
  // caption followed by 20, while at 0 the marks are hidden.
  const int count = ItemPrices::GetDiscountPercent(itemTag, roundToFive);
  for (const Ref<GameObject>& mark : saleMarks)
    CommonUtils::SetActiveIfChanged(mark, count > 0);
  const std::string caption = Localizer::Get(kCaptionTerm);
  for (const Ref<UILabel>& label : countLabels) {
    label->set_text(caption + std::to_string(count));
  }
  lastRefreshTime = Time::realtimeSinceStartup();
}

}  // namespace quenzo
