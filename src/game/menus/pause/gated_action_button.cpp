#include "game/menus/pause/gated_action_button.h"

#include "engine/scene/scene_manager.h"
#include "game/core/definitions/scene_names.h"
#include "game/match/hud/hud_placement_panel.h"
#include "game/match/hud/match_hud.h"
#include "game/menus/armoury/armoury_visibility.h"
#include "game/menus/shop/currency_shop.h"
#include "game/progression/levels/experience_controller.h"
#include "game/scene/audio/click_sound.h"
#include "game/startup/training_state.h"

namespace quenzo {

QUENZO_REGISTER(GatedActionButton);

// While the shop, the level-up window, the armoury or the experience's count is over the match, or a deployable is
// being put down, the menu waits: a press then does nothing, not even click.
bool GatedActionButton::IsBlocked() {
  if (const Ref<CurrencyShop> shop = CurrencyShop::get_Instance(); shop && shop->IsWindowOpen()) return true;
  const Ref<ExperienceController> experience = ExperienceController::get_Instance();
  if (experience && (experience->get_IsLevelUpWindowShown() || experience->get_IsBusy())) return true;
  if (MatchHud::Instance && MatchHud::Instance->placement->placementPanelModal) return true;
  return ArmouryVisibility::IsLobbyShown();
}

// At the first step of the training the pause button is taught, not used.
void GatedActionButton::OnClick() {
  if (IsBlocked()) return;
  ClickSound::Play();
  const bool taught = SceneManager::ActiveSceneName() == SceneNames::kTraining &&
                      TrainingState::get_TrainingStep() == TrainingStep::ArmouryVisit;
  if (!taught) Pressed.Raise();
}

}  // namespace quenzo
