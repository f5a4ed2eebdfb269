/*
 * Ties one pack of the shop to the bonus that the offers hold for it. SetPack, a language change
 * and, while attached, a change of the offers all end in Refresh, which looks the entry up anew
 * instead of keeping a pointer to it. A tap hands the entry found at that moment to the shop's
 * details panel.
 */
#include "game/online/offers/offer_badge.h"

#include "engine/render/texture_2d.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_texture.h"
#include "game/localization/localizer.h"
#include "game/menus/shop/currency_shop.h"
#include "game/online/offers/offer_details.h"
#include "game/online/offers/offers_config.h"

namespace quenzo {

QUENZO_REGISTER(OfferBadge);

void OfferBadge::Describe(Schema<OfferBadge>& schema) {
  schema.Required("label", &OfferBadge::label).Required("icon", &OfferBadge::icon);
}

void OfferBadge::Awake() {
  Localizer::LanguageChanged.Add(this, &OfferBadge::Refresh);
}

void OfferBadge::Attach() {
  OffersConfig::Changed.Add(this, &OfferBadge::Refresh);
}

void OfferBadge::Detach() {
  OffersConfig::Changed.Remove(this, &OfferBadge::Refresh);
  pack.reset();
}

void OfferBadge::SetPack(const EntryRecord& record) {
  pack = record;
  Refresh();
}

void OfferBadge::Refresh() {
  const OfferEntry* entry = FindEntry();
  // The entry is tested first: FindEntry gives null without a pack or an offers instance, so
  // get_Instance() is dereferenced only when there is one.
  const bool visible = entry && entry->enabled && OffersConfig::get_Instance()->get_IsActive();
  gameObject()->SetActive(visible);
  if (!visible) return;
  label->set_text(entry->GetLabelText());
  icon->set_mainTexture(entry->GetIcon());
}

void OfferBadge::OnClick() {
  const OfferEntry* entry = FindEntry();
  const Ref<CurrencyShop> shop = CurrencyShop::get_Instance();
  if (entry && shop) shop->offerDetails->Show(*entry);
}

const OfferEntry* OfferBadge::FindEntry() const {
  const Ref<OffersConfig> offers = OffersConfig::get_Instance();
  return pack && offers ? offers->FindEntryForPack(*pack) : nullptr;
}

}  // namespace quenzo
