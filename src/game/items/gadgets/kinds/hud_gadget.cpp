/*
 * Ties a gadget's timers to the object it sets down. Use clears away the old object and opens the
 * placement panel; AttachDeployable later takes the new one and starts the timers.
 */
#include "game/items/gadgets/kinds/hud_gadget.h"

#include "game/items/gadgets/upgrade_catalogue.h"
#include "game/match/deployables/networked_deployable.h"
#include "game/match/hud/hud_placement_panel.h"
#include "game/match/hud/match_hud.h"

namespace quenzo {

// A deployable that explodes lets go of its record, which forgets it; the record outlives it either way.
void DeployableGadgetRecord::AttachDeployable(Ref<NetworkedDeployable> deployable) {
  if (deployable) {
    // The weak pointer keeps the callback from holding the record alive; once the record is gone,
    // the callback does nothing.
    deployable->set_OnDestroyed([record = std::weak_ptr<Gadget>(shared_from_this())] {
      if (const auto held = std::static_pointer_cast<DeployableGadgetRecord>(record.lock()))
        held->OnDeployableDestroyed();
    });
  }
  StartEffect();
  StartRecharge();
  heldDeployable = deployable;
}

void DeployableGadgetRecord::OnDeployableDestroyed() {
  TakeAway();
}

void DeployableGadgetRecord::TakeAway() {
  // With nothing held this does nothing, so repeated calls do no harm.
  if (heldDeployable) heldDeployable->Dismantle();
  heldDeployable = nullptr;
}

void HudGadget::Use() {
  DeployableGadgetRecord::Use();
  if (MatchHud::Instance)
    MatchHud::Instance->placement->OpenPlacementPanel(UpgradeCatalogue::StripLevelSuffix(get_Info().Tag));
}

}  // namespace quenzo
