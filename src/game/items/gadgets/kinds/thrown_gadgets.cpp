/*
 * Throws by way of the player's thrower, Begin first and then Finish, either split between press
 * and release or both at once.
 */
#include "game/items/gadgets/kinds/thrown_gadgets.h"

#include "game/items/gadgets/upgrade_catalogue.h"
#include "game/match/player/grenade_thrower.h"
#include "game/match/player/player_controller.h"

namespace quenzo {

void ActivatorGadget::Use() {
  // No recharge yet: holding the gadget does not spend it, Release does.
  PlayerController::Local()->thrower->Begin(UpgradeCatalogue::StripLevelSuffix(get_Info().Tag));
}

void ActivatorGadget::Release() {
  StartRecharge();
  PlayerController::Local()->thrower->Finish();
}

void TimedActivationGadget::Use() {
  const Ref<PlayerController> player = PlayerController::Local();
  player->thrower->Begin(UpgradeCatalogue::StripLevelSuffix(get_Info().Tag));
  player->thrower->Finish();
  StartRecharge();
}

}  // namespace quenzo
