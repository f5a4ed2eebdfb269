#include "game/menus/armoury/item_list_cell.h"

#include "engine/render/texture_2d.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_texture.h"
#include "game/core/definitions/storage_keys.h"
#include "game/items/registry/item_registry.h"

namespace quenzo {
namespace {

std::string CurrencySprite(const std::string& currency) {
  return currency == StorageKeys::SecondCurrencyKey ? "gem" : "coin";
}

}  // namespace

QUENZO_REGISTER(ItemListCell);

void ItemListCell::Describe(Schema<ItemListCell>& schema) {
  schema.Required("plate", &ItemListCell::plate)
      .Required("picture", &ItemListCell::picture)
      .Required("nameLabel", &ItemListCell::nameLabel)
      .Required("priceBlock", &ItemListCell::priceBlock)
      .Required("priceLabel", &ItemListCell::priceLabel)
      .Required("currencyIcon", &ItemListCell::currencyIcon)
      .Required("ownedMarker", &ItemListCell::ownedMarker)
      .Required("equippedMarker", &ItemListCell::equippedMarker)
      .Required("saleBadge", &ItemListCell::saleBadge)
      .Required("saleLabel", &ItemListCell::saleLabel)
      .Required("selection", &ItemListCell::selection)
      .Field("lockIcon", &ItemListCell::lockIcon);
}

void ItemListCell::OnEnable() {
  LobbyHub::WornItemChanged.Add(this, &ItemListCell::OnWornItemChanged);
}

void ItemListCell::OnDisable() {
  LobbyHub::WornItemChanged.RemoveAll(this);
}

void ItemListCell::OnWornItemChanged(std::string, int category, std::string) {
  if (category == item.category) Refresh();
}

void ItemListCell::SetItem(const HubSelection& shown) {
  item = shown;
  picture->set_mainTexture(LobbyHub::PictureOf(item));
  Refresh();
}

void ItemListCell::Refresh() {
  const std::string onSale = LobbyHub::TagOnSale(item);
  const bool owned = LobbyHub::IsOwned(item);
  const bool equipped = owned && LobbyHub::IsEquipped(item);
  // A card names what it would sell, or else what is owned.
  const std::string shownTag = onSale.empty() ? item.tag : onSale;
  nameLabel->set_text(LobbyHub::DisplayNameOf({shownTag, item.category}));

  const std::optional<ItemPrice> price =
      onSale.empty() ? std::nullopt : LobbyHub::TryGetItemPrice(item.tag, item.category, false, true, false);
  // A worn item's card says so; the price of its next step is in the information panel.
  priceBlock->SetActive(price.has_value() && !equipped);
  if (price) {
    priceLabel->set_text(std::to_string(price->get_Amount()));
    currencyIcon->set_spriteName(CurrencySprite(price->get_Currency()));
  }
  bool roundToFive = false;
  const int discount = onSale.empty() ? 0 : LobbyHub::GetDiscountPercent(shownTag, roundToFive);
  saleBadge->SetActive(discount > 0);
  if (discount > 0) saleLabel->set_text("-" + std::to_string(discount) + "%");
  ownedMarker->SetActive(owned && !equipped && !price);
  equippedMarker->SetActive(equipped);
  if (lockIcon) lockIcon->SetActive(!owned && !price);
  plate->set_spriteName(equipped ? "card_gold" : owned ? "card_green" : "card_blue");
}

void ItemListCell::SetSelected(bool selected) {
  isSelected = selected;
  selection->SetActive(selected);
}

void ItemListCell::OnClick() {
  if (isSelected) {
    TappedWhenSelected.Raise(this);
  } else {
    Selected.Raise(this);
  }
}

}  // namespace quenzo
