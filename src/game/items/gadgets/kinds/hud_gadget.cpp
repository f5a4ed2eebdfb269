#include "game/items/gadgets/kinds/hud_gadget.h"

#include "engine/base/unbuilt.h"
#include "game/items/gadgets/upgrade_catalogue.h"
#include "game/match/hud/match_hud.h"

namespace quenzo {

void DeployableGadgetRecord::AttachDeployable(Ref<NetworkedDeployable> deployable) {
  StartCooldown();
  StartActive();
  heldDeployable = deployable;
}

void DeployableGadgetRecord::TakeAway() {
  // NetworkedDeployable::Dismantle, if it still stands.
  Unbuilt();
  heldDeployable = nullptr;
}

void HudGadget::Use() {
  DeployableGadgetRecord::Use();
  if (MatchHud::Instance) MatchHud::Instance->OpenPlacementPanel(UpgradeCatalogue::StripLevelSuffix(get_Info().Tag));
}

}  // namespace quenzo
