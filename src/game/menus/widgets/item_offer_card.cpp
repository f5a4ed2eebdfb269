/*
 * Ties one item to parallel lists, in which the price label, the button and the factor at the same
 * index belong to the same option. SetItem has to come first, since the name, the prices and the
 * purchase all read the tag it stores. A press goes from OnOptionPressed to CurrencyPayment, whose
 * callbacks lead back to OnPurchased or to the show and hide hooks. A separate, unrelated
 * component adds scenery at start.
 */
#include "game/menus/widgets/item_offer_card.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/base/mathf.h"
#include "engine/render/camera.h"
#include "engine/scene/resources.h"
#include "engine/ui/ui_label.h"
#include "game/core/definitions/rules/price_rules.h"
#include "game/core/definitions/sound_options.h"
#include "game/core/platform/build_edition.h"
#include "game/core/platform/device_class.h"
#include "game/core/timing/timed_log_scope.h"
#include "game/items/registry/item_price.h"
#include "game/items/registry/item_record.h"
#include "game/items/registry/item_registry.h"
#include "game/menus/armoury/currency_payment.h"
#include "game/progression/levels/experience_controller.h"
#include "game/progression/levels/experience_view.h"
#include "game/scene/audio/click_sound.h"
#include "game/storage/timed_item_service.h"

namespace quenzo {

QUENZO_REGISTER(ItemOfferCard);
QUENZO_REGISTER(SpawnPrefabUnlessWeak);

namespace {

// Prices are looked up under the record's alternative key when it has one; an unknown tag or an
// empty key falls back to the tag itself. The factors and the timed item store go by the plain tag
// instead.
std::string PriceKey(const std::string& tag) {
  const ItemRecord* record = ItemRegistry::GetByTag(tag);
  return record && !record->get_AltKey().empty() ? record->get_AltKey() : tag;
}

void SetActive(const Ref<UILabel>& label, bool shown) {
  if (label && label->gameObject()->activeSelf() != shown) label->gameObject()->SetActive(shown);
}

}  // namespace

void ItemOfferCard::Describe(Schema<ItemOfferCard>& schema) {
  schema.Field("detailsObject", &ItemOfferCard::detailsObject)
      .Field("optionsObject", &ItemOfferCard::optionsObject)
      .Field("dialogContext", &ItemOfferCard::dialogContext)
      .Field("titleLabels", &ItemOfferCard::titleLabels)
      .Field("nameLabels", &ItemOfferCard::nameLabels)
      .Field("coinPrices", &ItemOfferCard::coinPrices)
      .Field("gemPrices", &ItemOfferCard::gemPrices)
      .Field("optionButtons", &ItemOfferCard::optionButtons)
      .Method("ShowDetails", &ItemOfferCard::ShowDetails)
      .Method("Close", &ItemOfferCard::Close)
      .Method("OnOptionPressed", &ItemOfferCard::OnOptionPressed);
}

// An empty tag is stored but leaves the labels as they were. An item without a price counts as not
// priced in gems, so it uses the coin labels and hides the gem ones.
void ItemOfferCard::SetItem(const std::string& tag) {
  itemTag = tag;
  if (tag.empty()) return;
  category = ItemRegistry::GetCategory(tag);
  const std::optional<ItemPrice> price = ItemRegistry::GetPrice(PriceKey(tag), -1);
  const bool pricedInGems = price && price->get_Currency() == kGemsKey;
  const std::vector<Ref<UILabel>>& used = pricedInGems ? gemPrices : coinPrices;
  const std::vector<Ref<UILabel>>& other = pricedInGems ? coinPrices : gemPrices;
  for (size_t i = 0; i < used.size(); ++i) {
    // Skipped before its price is asked for, so a null entry needs no factor at its index.
    if (!used[i]) continue;
    SetActive(used[i], true);
    used[i]->set_text(std::to_string(GetOptionPrice(static_cast<int>(i))));
  }
  for (const Ref<UILabel>& label : other)
    SetActive(label, false);
}

void ItemOfferCard::SetTitle(const std::string& text) {
  for (const Ref<UILabel>& label : titleLabels)
    if (label) label->set_text(text);
}

void ItemOfferCard::SetNamePrefix(const std::string& text) {
  if (itemTag.empty()) return;
  // Nothing is put between the two parts, so the prefix must bring its own space.
  const std::string name = text + ItemRegistry::GetDisplayNameOfTag(itemTag);
  for (const Ref<UILabel>& label : nameLabels)
    if (label) label->set_text(name);
}

// An option past the item's factors is a fault of the card's content, and throws rather than pricing at random.
int ItemOfferCard::GetOptionPrice(int index) const {
  if (itemTag.empty()) return PriceRules::Get().unpricedItemPrice;
  const std::optional<ItemPrice> price = ItemRegistry::GetPrice(PriceKey(itemTag), -1);
  if (!price) return PriceRules::Get().unpricedItemPrice;
  // An item missing from the timed items throws here. Otherwise an amount of 120 with a factor of
  // 0.75 gives 90; a negative index becomes a huge size_t and throws like one past the end.
  const std::vector<float>& factors = TimedItemService::timedItems().at(itemTag);
  return Mathf::RoundToInt(static_cast<float>(price->get_Amount()) * factors.at(static_cast<size_t>(index)));
}

void ItemOfferCard::OnOptionPressed(const Ref<GameObject>& button) {
  if (SoundOptions::SoundEnabled) ClickSound::Play();
  const auto found = std::ranges::find(optionButtons, button);
  if (found == optionButtons.end()) return;
  // The button's place in the list is the option's index, so the order of optionButtons must match
  // that of the factors and the price labels.
  const int index = static_cast<int>(found - optionButtons.begin());
  const std::optional<ItemPrice> price = ItemRegistry::GetPrice(PriceKey(itemTag), -1);
  const ItemPrice asked(GetOptionPrice(index), price ? price->get_Currency() : kDefaultCurrencyKey);
  // The callbacks hold a Ref and test it before use, since the card may have been destroyed by the
  // time the payment answers.
  const Ref<ItemOfferCard> card = this;
  CurrencyPayment::PayWithCurrency(
      dialogContext, asked,
      [card] {
        if (card) card->OnPurchased();
      },
      nullptr, nullptr,
      [card] {
        if (card) card->RaiseShowAction();
      },
      [card] {
        if (card) card->RaiseHideAction();
      });
}

// The listener is told while the card still stands and before the item leaves the timed store.
// Close comes last because it destroys the object.
void ItemOfferCard::OnPurchased() {
  if (onPurchased) onPurchased(itemTag);
  if (const Ref<TimedItemService> store = TimedItemService::instance) store->RemoveTag(itemTag);
  Close();
}

void ItemOfferCard::RaiseShowAction() {
  if (onShowAction) onShowAction();
}

void ItemOfferCard::RaiseHideAction() {
  if (onHideAction) onHideAction();
}

void ItemOfferCard::ShowDetails() {
  if (optionsObject) optionsObject->SetActive(false);
  if (detailsObject) detailsObject->SetActive(true);
}

void ItemOfferCard::Close() {
  // Detached first, so that the former parent no longer has the card among its children.
  transform()->SetParent(nullptr);
  Destroy(gameObject());
}

void ItemOfferCard::SetLevelCameraDepth(int depth) {
  const Ref<ExperienceController> levels = ExperienceController::get_Instance();
  // Each link is tested in turn, and the call does nothing when the controller, its view or the
  // camera is missing.
  if (levels && levels->view && levels->view->barCamera) levels->view->barCamera->depth = static_cast<float>(depth);
}

void SpawnPrefabUnlessWeak::Describe(Schema<SpawnPrefabUnlessWeak>&) {}

void SpawnPrefabUnlessWeak::Start() {
  const TimedLogScope scope("SpawnPrefabUnlessWeak: adding the scenery", BuildEdition::get_IsTestBuild());
  // Tested before the load, so that a weak device never loads the prefab. The return is needed
  // because Destroy does not leave this method.
  if (DeviceClass::get_IsWeakDevice()) {
    Destroy(gameObject());
    return;
  }
  const Ref<GameObject> copy = Instantiate(Resources::Load<GameObject>(kPrefab));
  copy->transform()->SetParent(transform(), false);
  // Set after the parenting, since a local position is measured from the parent: the scenery lands
  // on this object's own origin.
  copy->transform()->set_localPosition(Vector3::zero);
}

}  // namespace quenzo
