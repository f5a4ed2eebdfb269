/*
 * Shows or hides the regional offer and fills its labels from the remote config. While enabled it
 * listens for updates; each one first switches the root on or off and then rewrites the texts.
 */
#include "game/online/offers/offer_banner.h"

#include "engine/base/text.h"
#include "engine/ui/ui_label.h"
#include "game/localization/localizer.h"
#include "game/online/config/remote_config.h"

namespace quenzo {
namespace {

constexpr char kAmountTerm[] = "offers.regionalAmount";

}  // namespace

QUENZO_REGISTER(OfferBanner);

void OfferBanner::Describe(Schema<OfferBanner>& schema) {
  schema.Required("root", &OfferBanner::root)
      .Field("titleLabel", &OfferBanner::titleLabel)
      .Field("amountGroup", &OfferBanner::amountGroup);
}

void OfferBanner::OnEnable() {
  RemoteConfig::RegionalOfferUpdated.Add(this, &OfferBanner::OnOfferUpdated);
  // Updates raised while this was disabled were not heard, so the state is read afresh on each
  // enable.
  OnOfferUpdated();
}

void OfferBanner::OnDisable() {
  RemoteConfig::RegionalOfferUpdated.Remove(this, &OfferBanner::OnOfferUpdated);
}

void OfferBanner::OnOfferUpdated() {
  root->SetActive(RemoteConfig::Instance && RemoteConfig::Instance->IsOfferActiveNow());
  Refresh();
}

void OfferBanner::Refresh() {
  RegionalOffer offer;
  // Without a config or an offer the defaults stay: an empty text and an amount of 0.
  if (RemoteConfig::Instance) offer = RemoteConfig::Instance->get_RegionalOffer().value_or(offer);

  if (const Ref<UILabel> title = OwnOrNamed(titleLabel, "Title")) title->set_text(offer.text);
  const Ref<UILabel> amount = OwnOrNamed(amountGroup, "Amount");
  if (!amount) return;
  const std::string text =
      Localizer::HasTerm(kAmountTerm) ? Text::Format(Localizer::Get(kAmountTerm), offer.amount) : "";
  // The amount can be drawn by several labels, so each one found from the group's object gets the
  // same text.
  for (const Ref<UILabel>& label : amount->gameObject()->GetComponentsInChildren<UILabel>())
    label->set_text(text);
}

Ref<UILabel> OfferBanner::OwnOrNamed(const Ref<UILabel>& own, std::string_view labelName) const {
  if (own) return own;
  // The first match wins, whatever its case.
  for (const Ref<UILabel>& label : root->GetComponentsInChildren<UILabel>()) {
    if (Text::EqualsIgnoreCase(label->gameObject()->name(), labelName)) return label;
  }
  return nullptr;
}

}  // namespace quenzo
