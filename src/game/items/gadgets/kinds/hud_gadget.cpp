#include "game/items/gadgets/kinds/hud_gadget.h"

#include "engine/base/unbuilt.h"

namespace quenzo {

void DeployableGadgetRecord::AttachDeployable(Ref<NetworkedDeployable> deployable) {
  StartCooldown();
  StartActive();
  heldDeployable = deployable;
}

void DeployableGadgetRecord::TakeAway() {
  // Dismantle the deployable, if it still stands.
  Unbuilt();
  heldDeployable = nullptr;
}

void HudGadget::Use() {
  DeployableGadgetRecord::Use();
  // MatchHud::OpenPlacementPanel with the base tag, when there is a HUD.
  Unbuilt();
}

}  // namespace quenzo
