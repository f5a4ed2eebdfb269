/*
 * Chooses a row's look from the stored count of its item: a positive count gives the owned look,
 * none gives the buy look with its price. Refresh runs on each enabling and needs nothing that
 * Start works out, while Start finds the price once and subscribes to the effect timers. That
 * subscription lasts until OnDestroy, not just while the row is enabled. The public purchasing
 * flag, which this code only ever clears, holds back the buy look while it is set.
 */
#include "game/menus/widgets/consumable_shop_row.h"

#include <algorithm>

#include "engine/ui/controls/ui_button.h"
#include "engine/ui/ui_label.h"
#include "game/core/flow/scene_loader.h"
#include "game/items/registry/item_id_table.h"
#include "game/items/registry/item_price.h"
#include "game/items/wear/tiered_item_tags.h"
#include "game/match/matchmaking/match_mode_state.h"
#include "game/match/state/mode_flags.h"
#include "game/match/weapons/item_effect_timers.h"
#include "game/storage/storage.h"

namespace quenzo {

QUENZO_REGISTER(ConsumableShopRow);

void ConsumableShopRow::Describe(Schema<ConsumableShopRow>& schema) {
  schema.Required("button", &ConsumableShopRow::button)
      .Required("statusLabel", &ConsumableShopRow::statusLabel)
      .Required("countLabel", &ConsumableShopRow::countLabel)
      .Required("buyPromptObject", &ConsumableShopRow::buyPromptObject)
      .Required("itemObject", &ConsumableShopRow::itemObject)
      .Required("priceObject", &ConsumableShopRow::priceObject)
      .Field("specialObject", &ConsumableShopRow::specialObject)
      .Field("specialTag", &ConsumableShopRow::specialTag);
}

void ConsumableShopRow::Start() {
  // On a peaceful map the row is priced as the item in specialTag, not as the one its object is
  // named after.
  tag = MatchModeState::OnPeacefulMap() ? specialTag : itemObject->name();
  const std::vector<std::string> tiered = TieredItemTags::AllTieredTags();
  // A tiered item is priced at the current tier, so its tag has to be swapped before the price
  // lookup below.
  if (std::ranges::find(tiered, tag) != tiered.end()) {
    tag = TieredItemTags::UnitTagAtTier(tag, TieredItemTags::CurrentTier());
  }
  onSpecialScene = SceneLoader::get_ActiveSceneName() == kSpecialScene;
  if (ModeFlags::Current().isLastStanding || onSpecialScene) {
    button->pressedSprite = kOwnedSprite;
    button->SetState(button->state(), true);
    if (specialObject) specialObject->SetActive(true);
  }
  std::optional<ItemPrice> price = ItemIdTable::GetPriceOfTag(tag);
  // The marked item is sold in packs, priced as such.
  if (price && itemObject->name() == TieredItemTags::kGrenade) {
    // With a unit amount of 5 and a pack of 10, the row asks 50 in the same currency.
    price =
        ItemPrice(price->get_Amount() * TieredItemTags::PackSizeOf(TieredItemTags::kGrenade), price->get_Currency());
  }
  if (const Ref<UILabel> priceLabel = priceObject->GetComponentInChildren<UILabel>(true)) {
    // An item without a known price shows 0.
    priceLabel->set_text(std::to_string(price ? price->get_Amount() : 0));
  }
  ItemEffectTimers::timerStarted.Add(this, &ConsumableShopRow::OnEffectStarted);
}

void ConsumableShopRow::OnDestroy() {
  ItemEffectTimers::timerStarted.Remove(this, &ConsumableShopRow::OnEffectStarted);
}

// On a peaceful map this uses the base tag, not the tiered one that Start builds for the price, so
// the count depends neither on the current tier nor on Start having run.
std::string ConsumableShopRow::CountTag() const {
  return MatchModeState::OnPeacefulMap() ? TieredItemTags::BaseTagOf(specialTag) : itemObject->name();
}

void ConsumableShopRow::Refresh() {
  const int count = Storage::GetInt(CountTag(), false);
  countLabel->set_text(std::to_string(count));
  statusLabel->gameObject()->SetActive(true);
  // With none held and a purchase under way, neither look is applied and the button, price and
  // prompt stay as they were.
  if (count > 0) {
    ShowOwned();
  } else if (!purchasing) {
    ShowNotOwned();
  }
}

// An effect that starts for this item ends any purchase under way, so unlike Refresh this always
// settles on one of the two looks.
void ConsumableShopRow::OnEffectStarted(const std::string& effectTag) {
  if (effectTag != itemObject->name()) return;
  button->set_isEnabled(true);
  statusLabel->set_text("");
  const int count = Storage::GetInt(CountTag(), false);
  countLabel->set_text(std::to_string(count));
  statusLabel->set_enabled(false);
  purchasing = false;
  statusLabel->gameObject()->SetActive(gameObject()->activeSelf());
  if (count > 0) {
    ShowOwned();
  } else {
    ShowNotOwned();
  }
}

void ConsumableShopRow::SetButtonSprite(const std::string& sprite) {
  button->set_normalSprite(sprite);
}

void ConsumableShopRow::ShowNotOwned() {
  SetButtonSprite(kBuySprite);
  priceObject->SetActive(true);
  countLabel->gameObject()->SetActive(false);
  buyPromptObject->SetActive(true);
  statusLabel->set_enabled(false);
}

void ConsumableShopRow::ShowOwned() {
  countLabel->gameObject()->SetActive(true);
  buyPromptObject->SetActive(false);
  SetButtonSprite(kOwnedSprite);
  priceObject->SetActive(false);
  // The status label is left alone during a purchase, so its text can stay up even when some are
  // already held.
  if (!purchasing) statusLabel->set_enabled(false);
}

void ConsumableShopRow::HideStatusUnlessPurchasing() {
  if (!purchasing) statusLabel->gameObject()->SetActive(false);
}

}  // namespace quenzo
