/*
 * Writes the price of the egg offer on the object's own label whenever the object is enabled, and
 * picks its first child's sprite by the currency; with no price the label is emptied and the
 * sprite stays as it was.
 */
#include "game/menus/armoury/egg_offer_price.h"

#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "game/core/definitions/coins_key.h"
#include "game/items/registry/item_id_table.h"
#include "game/items/wear/item_category.h"
#include "game/menus/armoury/item_prices.h"

namespace quenzo {

QUENZO_REGISTER(EggOfferPrice);

void EggOfferPrice::Describe(Schema<EggOfferPrice>&) {}

void EggOfferPrice::OnEnable() {
  const std::optional<ItemPrice> price =
      ItemPrices::TryGetItemPrice(ItemIdTable::kShopEggId, ItemCategory::kEgg, false, true, false);
  const Ref<UILabel> label = GetComponent<UILabel>();
  if (label) label->set_text(price ? std::to_string(price->get_Amount()) : "");
  if (!price || transform()->childCount() == 0) return;
  // Any currency other than coins is shown as a gem.
  if (const Ref<UISprite> icon = transform()->GetChild(0)->GetComponent<UISprite>())
    icon->set_spriteName(price->get_Currency() == CoinsCurrency::CoinsKey ? "coin" : "gem");
}

}  // namespace quenzo
