/*
 * Fills a fixed set of rows with the items of one offer and keeps the rows in use centred. Show
 * switches the panel on and writes its headings, then Fill gives each item a row and hides the
 * rows left over. Recentre last shifts the line by the number of hidden rows.
 */
#include "game/online/offers/offer_details.h"

#include "engine/base/text.h"
#include "engine/render/texture_2d.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_texture.h"
#include "game/items/registry/item_registry.h"
#include "game/localization/localizer.h"

namespace quenzo {
namespace {

std::string AmountText(const OfferItem& item) {
  // A timed item is described by its duration alone, and its amount is ignored. For the others, an
  // amount of 1 or less takes the singular text.
  if (item.hours != OfferItem::kNotTimed) return item.FormatDuration(false);
  return item.amount > 1 ? Text::Format(Localizer::Get("offers.pieces"), item.amount)
                         : Localizer::Get("offers.onePiece");
}

}  // namespace

QUENZO_REGISTER(OfferItemRow);
QUENZO_REGISTER(OfferDetails);

void OfferItemRow::Describe(Schema<OfferItemRow>& schema) {
  schema.Required("amountLabel", &OfferItemRow::amountLabel)
      .Required("nameLabel", &OfferItemRow::nameLabel)
      .Required("icon", &OfferItemRow::icon);
}

void OfferItemRow::Show(const OfferItem& item) {
  amountLabel->set_text(AmountText(item));
  icon->set_mainTexture(ItemRegistry::GetUpgradeResult(item.tag));
  nameLabel->set_text(ItemRegistry::GetDisplayNameOfTag(item.tag));
}

void OfferDetails::Describe(Schema<OfferDetails>& schema) {
  schema.Field("labels", &OfferDetails::labels)
      .Required("subtitle", &OfferDetails::subtitle)
      .Field("entries", &OfferDetails::entries)
      .Field("spacing", &OfferDetails::spacing)
      .Field("firstX", &OfferDetails::firstX)
      .Method("Hide", &OfferDetails::Hide);
}

void OfferDetails::Show(const OfferEntry& entry) {
  if (entry.items.empty()) return;
  gameObject()->SetActive(true);
  SetLabelText(Localizer::Get("offers.title"));
  subtitle->set_text(Localizer::Get("offers.subtitle"));
  Fill(entry);
}

void OfferDetails::SetLabelText(const std::string& title) {
  for (const Ref<UILabel>& label : labels)
    label->set_text(title);
}

void OfferDetails::Fill(const OfferEntry& entry) {
  // Items beyond the last row are not shown: 7 items in 5 rows show the first 5.
  const size_t shown = std::min(entries.size(), entry.items.size());
  for (size_t i = 0; i < entries.size(); ++i) {
    entries[i]->SetVisible(i < shown);
    if (i < shown) entries[i]->Show(entry.items[i]);
  }
  Recentre(static_cast<int>(entries.size() - shown));
}

void OfferDetails::Recentre(int hidden) {
  // Each hidden row moves the start by half a step. With firstX -200, spacing 100 and 5 rows, 3
  // items hide 2 rows, so x starts at -100 and the shown rows stand at -100, 0 and 100.
  float x = firstX + static_cast<float>(hidden) * spacing / 2;
  for (const Ref<OfferItemRow>& row : entries) {
    const Vector3 position = row->transform()->localPosition();
    // Since x is counted from firstX and not from the old position, repeated calls do not add up.
    row->transform()->set_localPosition({x, position.y, position.z});
    x += spacing;
  }
}

}  // namespace quenzo
