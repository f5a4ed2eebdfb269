/*
 * Shows one currency balance on the main menu by rereading storage whenever the stored lists, the
 * currency shop or the armoury report a change.
 */
#include "game/menus/main/menu_balance_label.h"

#include "engine/ui/ui_label.h"
#include "game/core/definitions/coins_key.h"
#include "game/core/definitions/gems_key.h"
#include "game/menus/armoury/armoury_visibility.h"
#include "game/menus/shop/currency_shop.h"
#include "game/storage/storage.h"
#include "game/storage/stored_json_lists.h"

namespace quenzo {

QUENZO_REGISTER(MenuBalanceLabel);

void MenuBalanceLabel::Describe(Schema<MenuBalanceLabel>& schema) {
  schema.Required("currencyKey", &MenuBalanceLabel::currencyKey).Required("label", &MenuBalanceLabel::label);
}

void MenuBalanceLabel::OnEnable() {
  StoredJsonLists::Changed.Add(this, &MenuBalanceLabel::OnBalanceChanged);
  CurrencyShop::StaticChanged.Add(this, &MenuBalanceLabel::OnBalanceChanged);
  ArmouryVisibility::LobbyShownChanged.Add(this, &MenuBalanceLabel::OnArmouryShown);
  // The balance may have changed while this label was disabled and not subscribed, so it is read
  // once without waiting for an event.
  Refresh();
}

void MenuBalanceLabel::OnDisable() {
  // Mirrors OnEnable line for line; a subscription added there needs its removal here, or a
  // disabled label would still be called.
  StoredJsonLists::Changed.Remove(this, &MenuBalanceLabel::OnBalanceChanged);
  CurrencyShop::StaticChanged.Remove(this, &MenuBalanceLabel::OnBalanceChanged);
  ArmouryVisibility::LobbyShownChanged.Remove(this, &MenuBalanceLabel::OnArmouryShown);
}

// What the armoury spent shows once it closes.
void MenuBalanceLabel::OnArmouryShown(bool shown) {
  if (!shown) Refresh();
}

void MenuBalanceLabel::Refresh() {
  // Any key other than GemsKey shows coins, so a mistyped currencyKey gives the coin balance and
  // no error.
  const bool gems = currencyKey == GemsCurrency::GemsKey;
  label->set_text(std::to_string(Storage::GetInt(gems ? GemsCurrency::GemsKey : CoinsCurrency::CoinsKey)));
}

}  // namespace quenzo
