/*
 * Runs the panel with which the player puts a deployable down or gives it up. Opening hides the
 * weapon buttons and has the player's carrier take the object up; confirming or cancelling first
 * settles the matter with the carrier and then goes through ClosePlacementPanel, which restores
 * the buttons. UpdateLockedButtons reads the resulting state to keep two further buttons off
 * meanwhile.
 */
#include "game/match/hud/hud_placement_panel.h"

#include "engine/scene/show.h"
#include "engine/ui/controls/ui_button.h"
#include "game/items/gadgets/kinds/hud_gadget.h"
#include "game/match/deployables/networked_deployable.h"
#include "game/match/hud/gadget_slots.h"
#include "game/match/hud/hud_control_layout.h"
#include "game/match/hud/match_hud.h"
#include "game/match/player/deployable_carrier.h"
#include "game/match/player/player_controller.h"
#include "game/startup/training_state.h"

namespace quenzo {

QUENZO_REGISTER(HudPlacementPanel);

void HudPlacementPanel::Describe(Schema<HudPlacementPanel>& schema) {
  schema.Required("hud", &HudPlacementPanel::hud)
      .Field("placementPanel", &HudPlacementPanel::placementPanel)
      .Field("placementConfirmButton", &HudPlacementPanel::placementConfirmButton)
      .Field("placementCancelButton", &HudPlacementPanel::placementCancelButton)
      .Field("placementLockedButton", &HudPlacementPanel::placementLockedButton)
      .Field("placingLockedButton", &HudPlacementPanel::placingLockedButton)
      .Method("ClosePlacementPanel", &HudPlacementPanel::ClosePlacementPanel)
      .Method("ConfirmPlacement", &HudPlacementPanel::ConfirmPlacement)
      .Method("CancelPlacement", &HudPlacementPanel::CancelPlacement);
}

void HudPlacementPanel::Awake() {
  Show(placementPanel, false);
}

// While a deployable is put down the weapon buttons step aside: the weapon in hand is the deployable.
void HudPlacementPanel::OpenPlacementPanel(const std::string& tag) {
  // A second call while the panel shows does nothing, so the carrier is not told to take up
  // another object on top of the first.
  if (placementPanel && placementPanel->activeSelf()) return;
  placementPanelModal = true;
  const Ref<HudControlLayout>& layout = hud->controlLayout;
  Show(layout->optionalButton, false);
  Show(layout->optionalButtonGroup, false);
  Show(layout->standardButtonGroup, false);
  // Switched off before TakeUp, so that whatever enables the button once the object is in hand is
  // not overwritten here.
  if (placementConfirmButton) placementConfirmButton->set_isEnabled(false);
  Show(placementPanel, true);
  if (hud->player) hud->player->carrier->TakeUp(tag);
  placementPanelOpen = true;
}

// Resets the panel, its flags and the buttons but leaves the carrier alone. ConfirmPlacement and
// CancelPlacement therefore deal with the carrier before they call it.
void HudPlacementPanel::ClosePlacementPanel() {
  placementPanelModal = false;
  hud->controlLayout->ApplyOptionalButtonLayout();
  Show(hud->controlLayout->optionalButton, true);
  Show(placementPanel, false);
  placementPanelOpen = false;
}

void HudPlacementPanel::ConfirmPlacement() {
  const Ref<PlayerController>& player = hud->player;
  if (!player) return ClosePlacementPanel();
  // The object is put down before the record is looked up, so the deployable read below is what
  // the carrier reports after the placing.
  player->carrier->PutDown();
  // On a peaceful map the object is placed, but no gadget record is tied to it.
  if (MatchHud::OnPeacefulMap()) return ClosePlacementPanel();
  // The cast gives null when the selected gadget is of another kind; the panel then closes without
  // attaching anything.
  const auto record = std::dynamic_pointer_cast<DeployableGadgetRecord>(GadgetSlots::get_Selected());
  if (record && player->carrier->get_Deployable())
    record->AttachDeployable(player->carrier->get_Deployable()->GetComponent<NetworkedDeployable>());
  ClosePlacementPanel();
}

void HudPlacementPanel::CancelPlacement() {
  // Without a player there is nothing to give up, but the panel still closes.
  if (hud->player) hud->player->carrier->GiveUp();
  ClosePlacementPanel();
}

// Nothing else is used while a deployable is put down, and the training gives none of these.
void HudPlacementPanel::UpdateLockedButtons() {
  const bool training = TrainingState::get_IsTrainingRunning();
  if (placementLockedButton)
    placementLockedButton->set_isEnabled(!training && !(placementPanel && placementPanel->activeSelf()));
  if (placingLockedButton) placingLockedButton->set_isEnabled(!training && !placementPanelOpen);
}

}  // namespace quenzo
