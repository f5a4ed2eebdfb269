#include "game/menus/shop/currency_shop.h"

#include "engine/base/unbuilt.h"

namespace quenzo {

Ref<CurrencyShop> CurrencyShop::get_Instance() {
  Unbuilt();
  return {};
}

bool CurrencyShop::IsWindowOpen() const {
  Unbuilt();
  return {};
}

void CurrencyShop::SetWindowShown(bool) {
  Unbuilt();
}

}  // namespace quenzo
