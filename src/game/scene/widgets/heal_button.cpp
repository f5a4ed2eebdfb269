/*
 * Swaps the buy button for the full-health indicator on enabling and on each update, and turns a
 * click into a heal. Each step looks up the local player afresh and does nothing without one. A
 * paid heal goes through CurrencyPayment, which is handed OnHealPaid as its callback, while the
 * training heal sets the health directly.
 */
#include "game/scene/widgets/heal_button.h"

#include "engine/ui/controls/ui_button.h"
#include "game/core/definitions/coins_key.h"
#include "game/core/definitions/rules/price_rules.h"
#include "game/items/registry/item_price.h"
#include "game/match/player/player_controller.h"
#include "game/match/player/player_cues.h"
#include "game/match/player/player_vitals.h"
#include "game/menus/armoury/currency_payment.h"
#include "game/startup/training_state.h"

namespace quenzo {
namespace {

constexpr int kHealthIndicator = 1;

}  // namespace

QUENZO_REGISTER(HealButton);

void HealButton::Describe(Schema<HealButton>& schema) {
  schema.Method("Buy", &HealButton::Buy)
      .Required("fullIndicator", &HealButton::fullIndicator)
      .Required("button", &HealButton::button);
}

int HealButton::PriceInCoins() {
  return PriceRules::Get().healPrice;
}

void HealButton::Refresh() {
  const Ref<PlayerController> player = PlayerController::Local();
  if (!player) return;
  const bool full = player->vitals->get_Health() >= player->vitals->get_MaxHealth();
  fullIndicator->SetActive(full);
  // Only the button's own child object is hidden: hiding this object would stop Update, and
  // nothing would bring the button back after a wound.
  button->gameObject()->SetActive(!full);
}

void HealButton::Buy() {
  const Ref<PlayerController> player = PlayerController::Local();
  if (!player) return;
  // The free heal needs both unfinished training and its TrainingLevel step. Otherwise a player
  // with no health left is neither charged nor healed.
  if (!TrainingState::get_IsTrainingFinished() && TrainingState::get_TrainingStep() == TrainingStep::TrainingLevel) {
    player->vitals->SetHealth(player->vitals->get_MaxHealth());
  } else if (player->vitals->get_Health() > 0) {
    const ItemPrice price(PriceInCoins(), CoinsCurrency::CoinsKey);
    // The callback tests self, as the button may be destroyed before the payment ends.
    CurrencyPayment::PayWithCurrency(gameObject(), price, [self = Ref<HealButton>(this)] {
      if (self) self->OnHealPaid();
    });
  }
}

void HealButton::OnHealPaid() {
  const Ref<PlayerController> player = PlayerController::Local();
  if (!player) return;
  player->vitals->SetHealth(player->vitals->get_MaxHealth());
  player->cues->ShowIndicatorOnCopies(kHealthIndicator);
}

}  // namespace quenzo
