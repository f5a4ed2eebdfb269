#include "game/items/gadgets/kinds/thrown_gadgets.h"

#include "game/items/gadgets/upgrade_catalogue.h"
#include "game/match/player/player_controller.h"

namespace quenzo {

void ActivatorGadget::Use() {
  LocalPlayer()->BeginThrow(UpgradeCatalogue::StripLevelSuffix(get_Info().Tag));
}

void ActivatorGadget::Release() {
  StartActive();
  LocalPlayer()->FinishThrow();
}

void TimedActivationGadget::Use() {
  const Ref<PlayerController> player = LocalPlayer();
  player->BeginThrow(UpgradeCatalogue::StripLevelSuffix(get_Info().Tag));
  player->FinishThrow();
  StartActive();
}

}  // namespace quenzo
