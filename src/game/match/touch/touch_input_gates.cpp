/*
 * Hands the event camera two static checks as plain function pointers on waking and sets both
 * pointers to null on destruction. The checks keep no state of their own: each call reads the
 * player, the windows and the options afresh, so a window that opens or closes changes the very
 * next answer.
 */
#include "game/match/touch/touch_input_gates.h"

#include "engine/ui/controls/ui_camera.h"
#include "game/core/definitions/device_screen.h"
#include "game/core/definitions/player_options.h"
#include "game/match/player/player_controller.h"
#include "game/match/player/player_menus.h"
#include "game/menus/armoury/armoury_visibility.h"
#include "game/menus/pause/pause_toggle.h"
#include "game/menus/popups/item_offer_popup.h"
#include "game/menus/shop/currency_shop.h"

namespace quenzo {

QUENZO_REGISTER(TouchInputGates);

void TouchInputGates::Describe(Schema<TouchInputGates>&) {}

bool TouchInputGates::AllowsMultiTouch() {
  // The player comes first because the last test reads the score table through it.
  const Ref<PlayerController> controller = PlayerController::Local();
  if (!controller) return false;
  const Ref<CurrencyShop> shop = CurrencyShop::get_Instance();
  if (shop && shop->IsWindowOpen()) return false;
  if (ArmouryVisibility::IsLobbyShown()) return false;
  if (PauseToggle::instance && PauseToggle::instance->get_IsPaused()) return false;
  if (ItemOfferPopup::current) return false;
  return !controller->menus->scoreTableOpen;
}

bool TouchInputGates::SendsPressure() {
  // Either option is enough, but only on a device that measures pressure.
  return DeviceScreen::get_HasPressureTouch() &&
         (PlayerOptions::get_HardPressFires() || PlayerOptions::get_HardPressJumps());
}

void TouchInputGates::Awake() {
  UICamera::multiTouchGate = &TouchInputGates::AllowsMultiTouch;
  UICamera::pressureGate = &TouchInputGates::SendsPressure;
}

void TouchInputGates::OnDestroy() {
  UICamera::multiTouchGate = nullptr;
  UICamera::pressureGate = nullptr;
}

}  // namespace quenzo
