#include "game/items/gadgets/kinds/thrown_gadgets.h"

#include "game/items/gadgets/upgrade_catalogue.h"
#include "game/match/player/grenade_thrower.h"
#include "game/match/player/player_controller.h"

namespace quenzo {

void ActivatorGadget::Use() {
  LocalPlayer()->thrower->Begin(UpgradeCatalogue::StripLevelSuffix(get_Info().Tag));
}

void ActivatorGadget::Release() {
  StartActive();
  LocalPlayer()->thrower->Finish();
}

void TimedActivationGadget::Use() {
  const Ref<PlayerController> player = LocalPlayer();
  player->thrower->Begin(UpgradeCatalogue::StripLevelSuffix(get_Info().Tag));
  player->thrower->Finish();
  StartActive();
}

}  // namespace quenzo
