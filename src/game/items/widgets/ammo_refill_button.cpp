/*
 * Keeps the refill button in step with the current slot and runs the purchase. Update compares the
 * reserve with its maximum every frame, but touches the widgets only when the answer changes. A
 * tap and the key both end in OnClick, which fills the reserve at once in training and otherwise
 * hands OnRefillBought to the payment. The static shown is how the key finds the button on screen.
 */
#include "game/items/widgets/ammo_refill_button.h"

#include "engine/ui/controls/ui_button.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_widget.h"
#include "game/core/definitions/rules/price_rules.h"
#include "game/items/inventory/inventory_helpers.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/registry/item_price.h"
#include "game/items/weapons/item_prefab.h"
#include "game/match/hud/match_hud.h"
#include "game/match/player/player_controller.h"
#include "game/match/player/player_cues.h"
#include "game/menus/armoury/currency_payment.h"
#include "game/scene/audio/click_sound.h"

namespace quenzo {
namespace {

constexpr int kAmmoBoughtNotice = 0;

// Raises the reserve to its maximum and leaves the clip alone: 30 of 120 becomes 120. The price is
// the same however few rounds are missing. The next Update notices the full reserve and disables
// the button.
void FillReserve() {
  WeaponAmmo& slot = ItemManager::sharedManager->get_CurrentSlot();
  slot.reserveAmmo = slot.get_Item()->GetScaledMaxAmmo();
}

}  // namespace

QUENZO_REGISTER(AmmoRefillButton);

void AmmoRefillButton::Describe(Schema<AmmoRefillButton>& schema) {
  schema.Required("fullMarker", &AmmoRefillButton::fullMarker)
      .Required("button", &AmmoRefillButton::button)
      .Required("priceLabel", &AmmoRefillButton::priceLabel)
      .Required("dialogAnchor", &AmmoRefillButton::dialogAnchor);
}

int AmmoRefillButton::PriceInCoins() {
  return PriceRules::Get().ammoRefillPrice;
}

void AmmoRefillButton::ShowPrice() {
  priceLabel->set_text(std::to_string(PriceInCoins()));
}

void AmmoRefillButton::OnEnable() {
  shown = Ref<AmmoRefillButton>(this);
  UpdateState(false);
}

void AmmoRefillButton::OnDisable() {
  // Another button may have been enabled before this one goes, and its claim must stand.
  if (shown == this) shown = nullptr;
}

void AmmoRefillButton::UpdateState(bool onlyOnChange) {
  const Ref<ItemManager> manager = ItemManager::sharedManager;
  if (!manager || manager->currentWeaponIndex >= std::ssize(manager->weaponSlots)) return;
  // Runs before the early return below, because a change of weapon can alter visibility while full
  // stays the same.
  ShowForWeaponInHand();
  const WeaponAmmo& slot = manager->get_CurrentSlot();
  const bool full = slot.reserveAmmo >= slot.get_Item()->GetScaledMaxAmmo();
  // In step, the button is enabled exactly when the reserve is not full, so the two values differ
  // and nothing is left to do. Equal values, such as full and still enabled, mean that the widgets
  // are out of date.
  if (onlyOnChange && full != button->isEnabled()) return;

  fullMarker->SetActive(full);
  button->set_isEnabled(!full);
  // The training's refill is free, so it names no price.
  priceLabel->gameObject()->SetActive(!full && !inventory::IsInTrainingLevel());
}

// A weapon without rounds, as the knife, has no reserve to buy.
void AmmoRefillButton::ShowForWeaponInHand() {
  const Ref<ItemPrefab> item = ItemManager::sharedManager->get_CurrentSlot().get_Item();
  const bool hasRounds = item && !item->isProjectileWeapon && item->GetScaledMaxAmmo() > 0;
  const Ref<UIWidget> widget = GetComponent<UIWidget>();
  // Fading by alpha keeps the object active, so Update goes on running and can bring the button
  // back with the next weapon.
  if (widget && (widget->alpha() > 0) != hasRounds) widget->set_alpha(hasRounds ? 1 : 0);
}

void AmmoRefillButton::PressByKey() {
  const Ref<AmmoRefillButton> refill = shown;
  if (!refill || !refill->isActiveAndEnabled() || !refill->button->isEnabled()) return;
  const Ref<UIWidget> widget = refill->GetComponent<UIWidget>();
  // At alpha 0 the button is out of sight but still active, so the checks above don't rule it out.
  if (widget && widget->alpha() <= 0) return;
  refill->OnClick();
}

void AmmoRefillButton::OnClick() {
  ClickSound::Play();
  if (inventory::IsInTrainingLevel()) {
    FillReserve();
    return;
  }
  CurrencyPayment::PayWithCurrency(dialogAnchor->gameObject(), ItemPrice::Coins(PriceInCoins()), OnRefillBought);
}

void AmmoRefillButton::OnRefillBought() {
  // Without a HUD or a player only the notice is skipped; the reserve that was paid for is still
  // filled.
  if (MatchHud::Instance && MatchHud::Instance->player)
    MatchHud::Instance->player->cues->ShowIndicatorOnCopies(kAmmoBoughtNotice);
  FillReserve();
}

}  // namespace quenzo
