/*
 * Swaps the menu's screens for the currency shop and back. Opening checks its guards, subscribes
 * to the shop's click event, hides the menu's roots and shows the shop; that event later runs the
 * closing method, which undoes the steps. Meanwhile Update watches the shop's state by itself, for
 * the level bar and for an object shown only while the shop is away.
 */
#include "game/menus/main/menu_shop_window.h"

#include "game/menus/armoury/armoury_visibility.h"
#include "game/menus/main/main_menu_controller.h"
#include "game/menus/main/menu_guards.h"
#include "game/menus/main/menu_records_panel.h"
#include "game/menus/shop/currency_shop.h"
#include "game/progression/levels/player_experience.h"
#include "game/progression/rewards/reward_box.h"

namespace quenzo {

namespace {

// No shop at all counts as a closed one.
bool ShopWindowOpen() {
  const Ref<CurrencyShop> shop = CurrencyShop::get_Instance();
  return shop && shop->IsWindowOpen();
}

}  // namespace

QUENZO_REGISTER(MenuShopWindow);

void MenuShopWindow::Describe(Schema<MenuShopWindow>& schema) {
  schema.Required("menu", &MenuShopWindow::menu)
      .Field("shopClosedObject", &MenuShopWindow::shopClosedObject)
      .Field("shopHiddenObject", &MenuShopWindow::shopHiddenObject)
      .Method("OnShopButton", &MenuShopWindow::OnShopButton);
}

void MenuShopWindow::Update() {
  // The records panel sets this flag while it is open. The bar is then asserted on each frame, so
  // it returns even if the shop hid it.
  if (levelBarOnShopClose && !ShopWindowOpen() && PlayerExperience::Instance) {
    PlayerExperience::Instance->SetLevelBarVisible(true);
  }
  // Either the shop or the armoury's lobby is enough to hide the object; it shows only when both
  // are away.
  const bool shopClosed = !ShopWindowOpen() && !ArmouryVisibility::IsLobbyShown();
  if (shopClosedObject && shopClosedObject->activeInHierarchy() != shopClosed) shopClosedObject->SetActive(shopClosed);
}

// Covers a menu destroyed while the shop is still open, when the closing method has not run and
// the subscription still stands.
void MenuShopWindow::OnDestroy() {
  if (const Ref<CurrencyShop> shop = CurrencyShop::get_Instance()) {
    shop->WindowClicked.Remove(this, &MenuShopWindow::OnShopWindowClosed);
  }
}

void MenuShopWindow::OpenCurrencyShop() {
  if (menu->get_WindowOpening()) return;
  const Ref<CurrencyShop> shop = CurrencyShop::get_Instance();
  if (menu->openHub) return Log::Warning("The shop cannot open over the armoury");
  if (!shop) return Log::Warning("There is no shop to open");
  if (shop->get_IsSwitching()) return Log::Warning("The shop is opening or closing");
  const Ref<RewardBox> box = RewardBox::instance;
  if (MenuGuards::IsMenuInputBlocked()) return;
  // Subscribed only once the tap has passed every guard, so a refused tap leaves no close handler behind.
  shop->WindowClicked.Add(this, &MenuShopWindow::OnShopWindowClosed);
  MainMenuController::Click();
  // The root goes, not just the panel, so everything else under it disappears too.
  // OnShopWindowClosed has to switch on the same two roots.
  menu->centralPanel->transform()->root()->gameObject()->SetActive(false);
  if (shopHiddenObject) shopHiddenObject->transform()->root()->gameObject()->SetActive(false);
  shop->SetWindowShown(true);
}

void MenuShopWindow::OnShopWindowClosed() {
  const Ref<CurrencyShop> shop = CurrencyShop::get_Instance();
  if (menu->openHub) return Log::Warning("The shop cannot close over the armoury");
  if (!shop) return Log::Warning("There is no shop to close");
  if (shop->get_IsSwitching()) return Log::Warning("The shop is opening or closing");
  // Removed only past the guards: a close that is refused keeps its handler, so the next click can
  // try again. Once it is accepted, the next opening adds the handler anew and it runs once a
  // click.
  shop->WindowClicked.Remove(this, &MenuShopWindow::OnShopWindowClosed);
  shop->SetWindowShown(false);
  if (shopHiddenObject) shopHiddenObject->transform()->root()->gameObject()->SetActive(true);
  menu->centralPanel->transform()->root()->gameObject()->SetActive(true);
  // The shop hid the level bar while it was open; the menu's page comes back with it, as it shows it on every return.
  if ((menu->records->statsPanel && menu->records->statsPanel->activeSelf()) || !ArmouryVisibility::IsLobbyShown())
    PlayerExperience::SetLevelBarVisibleIfPresent(true);
}

}  // namespace quenzo
