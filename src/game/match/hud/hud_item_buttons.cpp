/*
 * Handles taps on the consumable buttons: a tap goes through OnItemButton to UseItem, which uses
 * one of the item or, when none is held, opens a payment whose callback OnItemBought adds one. The
 * held counts live in Storage under the tag from CountTagOf, and the labels are only redrawn from
 * there. The two button lists are paired by index, so a use or a purchase updates the views of
 * both.
 */
#include "game/match/hud/hud_item_buttons.h"

#include <optional>

#include "engine/base/log.h"
#include "engine/scene/show.h"
#include "engine/ui/controls/ui_button.h"
#include "engine/ui/controls/ui_toggle.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_widget.h"
#include "game/core/components/button_handler.h"
#include "game/items/registry/item_price.h"
#include "game/items/registry/item_registry.h"
#include "game/items/wear/item_category.h"
#include "game/items/wear/tiered_item_tags.h"
#include "game/match/hud/hud_placement_panel.h"
#include "game/match/hud/item_button_view.h"
#include "game/match/hud/match_hud.h"
#include "game/match/player/grenade_thrower.h"
#include "game/match/player/player_controller.h"
#include "game/match/weapons/item_effect_timers.h"
#include "game/menus/armoury/currency_payment.h"
#include "game/services/analytics/analytics_events.h"
#include "game/services/analytics/analytics_facade.h"
#include "game/startup/training_state.h"
#include "game/storage/storage.h"

namespace quenzo {
namespace {

// The action name that both kinds of purchase, items and confetti, send to analytics.
constexpr char kPurchaseEvent[] = "Bought in a match";
// The deployable is put down through the placement panel, under this category.
constexpr char kPlacementCategory[] = "gadget_sentry_turret";

// Gives null for an index outside the list, an empty slot or a button without a view. UseItem and
// OnItemBought rely on this to look up the second list without checking its length.
Ref<ItemButtonView> ViewOf(const std::vector<Ref<GameObject>>& buttons, int index) {
  if (index < 0 || index >= static_cast<int>(buttons.size()) || !buttons[index]) return nullptr;
  return buttons[index]->GetComponent<ItemButtonView>();
}

// Shows the count and the running look, and takes no taps while the effect runs.
void ShowRunning(const Ref<ItemButtonView>& view, int count) {
  // UseItem passes the view from the second list, which may be null.
  if (!view) return;
  view->running = true;
  if (view->runningIndicator) {
    view->runningIndicator->set_enabled(true);
    view->runningIndicator->gameObject()->SetActive(true);
  }
  if (view->countLabel) {
    view->countLabel->gameObject()->SetActive(true);
    view->countLabel->set_text(std::to_string(count));
  }
  // Hidden whatever the count: using the last one on a peaceful map leaves 0, and the sale offer
  // must not show while the effect still runs.
  Show(view->buyObject, false);
  if (const Ref<UIButton> button = view->GetComponent<UIButton>()) button->set_isEnabled(false);
}

}  // namespace

QUENZO_REGISTER(HudItemButtons);

void HudItemButtons::Describe(Schema<HudItemButtons>& schema) {
  schema.Required("hud", &HudItemButtons::hud)
      .Field("itemButtons", &HudItemButtons::itemButtons)
      .Field("itemButtonsSecond", &HudItemButtons::itemButtonsSecond)
      .Field("itemButtonsFrame", &HudItemButtons::itemButtonsFrame)
      .Field("gadgetToggle", &HudItemButtons::gadgetToggle)
      .Method("ApplyGadgetToggle", &HudItemButtons::ApplyGadgetToggle);
}

void HudItemButtons::Start() {
  for (const auto* list : {&itemButtons, &itemButtonsSecond}) {
    for (const Ref<GameObject>& button : *list)
      BindItemButton(button);
  }
  if (TrainingState::get_IsTrainingRunning()) {
    ApplyGadgetToggle();
    // The training teaches walking, looking and shooting: a newcomer holds none of the consumables yet, and their
    // column with its fold toggle would only draw the eye from the lessons.
    Show(gadgetToggle, false);
    // This has to follow ApplyGadgetToggle, which may just have shown the frame and the buttons.
    Show(itemButtonsFrame, false);
    for (const Ref<GameObject>& button : itemButtons)
      Show(button, false);
  }
}

// Answers an empty tag for a missing button or one without a view. Stock is read and written under
// this tag, while effects are started and looked up under get_ItemTag.
std::string HudItemButtons::CountTagOf(const Ref<GameObject>& button) {
  const Ref<ItemButtonView> view = button ? button->GetComponent<ItemButtonView>() : nullptr;
  if (!view) return "";
  return MatchHud::OnPeacefulMap() ? TieredItemTags::BaseTagOf(view->tierTag) : view->get_ItemTag();
}

void HudItemButtons::BindItemButton(const Ref<GameObject>& button) {
  if (!button) return;
  // A button without a handler takes no taps here but still gets its count.
  if (const Ref<ButtonHandler> handler = button->GetComponent<ButtonHandler>())
    handler->Clicked.Add(this, &HudItemButtons::OnItemButton);
  ShowCount(button);
}

void HudItemButtons::ShowCounts() {
  for (const auto* list : {&itemButtons, &itemButtonsSecond}) {
    for (const Ref<GameObject>& button : *list)
      ShowCount(button);
  }
}

void HudItemButtons::ShowCount(const Ref<GameObject>& button) {
  if (!button) return;
  const Ref<ItemButtonView> view = button->GetComponent<ItemButtonView>();
  if (!view) return;
  const int count = Storage::GetInt(CountTagOf(button));
  if (view->countLabel) view->countLabel->set_text(std::to_string(count));
  // The timer is looked up by the item's own tag, not by the count tag, because UseItem starts the
  // effect under the item's own tag.
  if (ItemEffectTimers::HasTimer(view->get_ItemTag())) {
    ShowRunning(view, count);
    Show(view->lockedObject, false);
  } else {
    // Held ones show their count; one that none are held of offers itself for sale.
    Show(view->buyObject, count <= 0);
    if (view->runningIndicator) view->runningIndicator->gameObject()->SetActive(false);
  }
}

void HudItemButtons::OnItemButton(Ref<ButtonHandler> sender) {
  int index = 0;
  for (int i = 0; i < static_cast<int>(itemButtons.size()); ++i) {
    // Matched by name rather than by object: the second list repeats the names of the first, so a
    // tap in either list finds the same index.
    if (itemButtons[i] && sender && itemButtons[i]->name() == sender->gameObject()->name()) {
      index = i;
      break;
    }
  }
  UseItem(index);
}

// The button in the first list decides the tag, the stock and the price; its pair in the second
// only follows in looks.
void HudItemButtons::UseItem(int index) {
  const Ref<ItemButtonView> first = ViewOf(itemButtons, index);
  if (!first) return;
  const Ref<ItemButtonView> second = ViewOf(itemButtonsSecond, index);
  const std::string name = first->get_ItemTag();
  const std::string tag = CountTagOf(first->gameObject());
  // With none held the tap only buys. A count of 0 leads to payment, OnItemBought stores 1, and it
  // takes another tap to use it.
  if (Storage::GetInt(tag) <= 0) {
    // The count tag may be a base tag without a tier, so the current tier is applied before the
    // price is looked up.
    const std::string priced = TieredItemTags::UnitTagAtTier(tag, TieredItemTags::CurrentTier());
    const std::optional<ItemPrice> price = ItemRegistry::GetPrice(priced, ItemCategory::kTiered);
    // A price of zero or less is treated like a missing one, so nothing is handed out for free.
    if (!price || price->get_Amount() <= 0) return Log::Warning("\"{}\" has no price and is not sold", priced);
    // Payment may finish after this call has returned, so the callback holds its own copy of the
    // price and tests the reference before using it.
    const Ref<HudItemButtons> buttons = this;
    CurrencyPayment::PayWithCurrency(gameObject(), *price, [buttons, index, price = *price] {
      if (buttons) buttons->OnItemBought(index, price);
    });
    return;
  }
  // The turret only opens the placement panel; this branch neither changes the count nor starts an
  // effect timer.
  if (name == TieredItemTags::kTurret) {
    hud->placement->OpenPlacementPanel(kPlacementCategory);
  } else {
    // Only on peaceful maps is one taken from the stock at this point, under the same tag that was
    // checked above.
    if (MatchHud::OnPeacefulMap()) Storage::SetInt(tag, Storage::GetInt(tag) - 1);
    if (ItemEffectTimers::instance) ItemEffectTimers::instance->StartWithDefault(name, hud->player);
  }
  // Read again after the use so that the labels show what is left: on a peaceful map 3 held
  // becomes 2 stored and 2 shown.
  const int count = Storage::GetInt(tag);
  ShowRunning(first, count);
  ShowRunning(second, count);
}

void HudItemButtons::OnItemBought(int index, const ItemPrice& price) {
  const Ref<ItemButtonView> first = ViewOf(itemButtons, index);
  if (!first) return;
  // The tag is worked out again when the payment completes, and the stock is read at that moment
  // too, so a change made meanwhile is kept.
  const std::string tag = CountTagOf(first->gameObject());
  const int count = Storage::GetInt(tag) + 1;
  Storage::SetInt(tag, count);
  // The second view may be null, hence the check inside the loop.
  for (const Ref<ItemButtonView>& view : {first, ViewOf(itemButtonsSecond, index)}) {
    if (!view) continue;
    if (const Ref<UIButton> button = view->GetComponent<UIButton>()) {
      button->set_normalSprite(kOwnedItemSprite);
      button->pressedSprite = kOwnedItemPressedSprite;
    }
    if (view->countLabel) {
      view->countLabel->gameObject()->SetActive(true);
      view->countLabel->set_text(std::to_string(count));
    }
    Show(view->buyObject, false);
    Show(view->lockedObject, false);
  }
  // Analytics receives the base tag, while the price passed with it is the one paid for the tier.
  const std::string base = TieredItemTags::BaseTagOf(tag);
  AnalyticsEvents::LogItemAction(base, kPurchaseEvent, false);
  AnalyticsFacade::LogDetailedEvent(base, kPurchaseEvent, 1, price.get_Amount(), price.get_Currency());
}

void HudItemButtons::BuyItemWithCoins() {
  // Confetti is sold on peaceful maps only; elsewhere the call does nothing.
  if (!MatchHud::OnPeacefulMap()) return;
  const std::string tag = TieredItemTags::UnitTagAtTier(TieredItemTags::kConfetti, TieredItemTags::CurrentTier());
  const std::optional<ItemPrice> price = ItemRegistry::GetPrice(tag, ItemCategory::kTiered);
  if (!price || price->get_Amount() <= 0) return Log::Warning("\"{}\" has no price and is not sold", tag);
  const Ref<HudItemButtons> buttons = this;
  CurrencyPayment::PayWithCurrency(gameObject(), *price, [buttons, price = *price] {
    if (buttons) buttons->OnCoinItemBought(price);
  });
}

// The player's stock of confetti, which the match saves with his grenades.
void HudItemButtons::OnCoinItemBought(const ItemPrice& price) {
  // The local player is looked up when the payment completes, not when it was requested.
  const Ref<PlayerController> local = PlayerController::Local();
  if (local) local->thrower->set_GrenadesLeft(local->thrower->get_GrenadesLeft() + 1);
  const std::string base = TieredItemTags::kConfetti;
  AnalyticsEvents::LogItemAction(base, kPurchaseEvent, false);
  AnalyticsFacade::LogDetailedEvent(base, kPurchaseEvent, 1, price.get_Amount(), price.get_Currency());
}

void HudItemButtons::ApplyGadgetToggle() {
  const Ref<UIToggle> toggle = gadgetToggle ? gadgetToggle->GetComponent<UIToggle>() : nullptr;
  // Without a toggle in the scene the row counts as unfolded and stays visible.
  const bool shown = !toggle || toggle->value();
  Show(itemButtonsFrame, shown);
  for (const Ref<GameObject>& button : itemButtons)
    Show(button, shown);
}

}  // namespace quenzo
