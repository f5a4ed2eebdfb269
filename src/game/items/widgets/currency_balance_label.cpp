#include "game/items/widgets/currency_balance_label.h"

#include "engine/ui/ui_label.h"
#include "game/core/definitions/gems_key.h"
#include "game/menus/armoury/armoury_visibility.h"
#include "game/menus/shop/currency_shop.h"
#include "game/startup/training_state.h"
#include "game/storage/storage.h"
#include "game/storage/stored_json_lists.h"

namespace quenzo {
namespace {

// The fixed texts stand for the balance in the training alone. A player who left it half-way is at the menu and in
// the armoury with the gems he holds, and both say the same number.
bool IsInTrainingLevel() {
  return TrainingState::get_IsTrainingRunning();
}

std::string Balance() {
  return std::to_string(Storage::GetInt(GemsCurrency::GemsKey));
}

}  // namespace

QUENZO_REGISTER(CurrencyBalanceLabel);

void CurrencyBalanceLabel::Start() {
  // On its own object, or the text of the price tag it sits on.
  label = GetComponent<UILabel>();
  if (!label) label = GetComponentInChildren<UILabel>(true);
  StoredJsonLists::Changed.Add(this, &CurrencyBalanceLabel::Refresh);
  Show(Balance());
}

void CurrencyBalanceLabel::OnEnable() {
  CurrencyShop::StaticChanged.Add(this, &CurrencyBalanceLabel::OnShopChanged);
  StartCoroutine(&CurrencyBalanceLabel::RefreshLoop);
}

void CurrencyBalanceLabel::OnDisable() {
  CurrencyShop::StaticChanged.Remove(this, &CurrencyBalanceLabel::OnShopChanged);
  StopAllCoroutines();
}

void CurrencyBalanceLabel::OnDestroy() {
  StoredJsonLists::Changed.Remove(this, &CurrencyBalanceLabel::Refresh);
  stopped = true;
}

void CurrencyBalanceLabel::OnShopChanged() {
  if (IsInTrainingLevel()) placeholderText = alternateText;
}

void CurrencyBalanceLabel::Refresh() {
  if (IsInTrainingLevel()) {
    Show(ArmouryVisibility::IsLobbyShown() ? alternateText : placeholderText);
  } else {
    Show(Balance());
  }
}

void CurrencyBalanceLabel::Show(const std::string& text) {
  if (label) label->set_text(text);
}

// It holds still while a window is about to announce a reward that has already been paid.
Routine CurrencyBalanceLabel::RefreshLoop() {
  while (!stopped) {
    if (!CurrencyShop::staticsReady) {
      co_await NextFrame();
      continue;
    }
    Refresh();
    co_await WaitForSecondsRealtime(1);
  }
}

}  // namespace quenzo
