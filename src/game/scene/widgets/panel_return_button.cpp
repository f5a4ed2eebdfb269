/*
 * Swaps the panel for its target, then has unused assets unloaded once the panel is hidden, and
 * restarts the timer of the training step.
 */
#include "game/scene/widgets/panel_return_button.h"

#include "game/scene/widgets/asset_unloader.h"
#include "game/startup/training_state.h"

namespace quenzo {

QUENZO_REGISTER(PanelReturnButton);

void PanelReturnButton::Describe(Schema<PanelReturnButton>& schema) {
  schema.Method("Return", &PanelReturnButton::Return).Required("returnTarget", &PanelReturnButton::returnTarget);
}

void PanelReturnButton::Return() {
  // The button must be a direct child of the panel, since just its parent is hidden.
  transform()->parent()->gameObject()->SetActive(false);
  returnTarget->SetActive(true);
  AssetUnloader::UnloadUnused();
  const Ref<GameObject> holder = GameObject::FindWithTag(kHolderTag);
  if (holder && holder->transform()->childCount() > 0) holder->transform()->GetChild(0)->gameObject()->SetActive(true);
  TrainingState::RestartStepTimer();
}

}  // namespace quenzo
