/*
 * Hides the level bar and shows the busy overlay, or the reverse, in one call; both are static, so
 * callers need no instance.
 */
#include "game/progression/levels/level_bar_busy_switch.h"

#include "game/progression/levels/player_experience.h"
#include "game/startup/busy_overlay.h"

namespace quenzo {

QUENZO_REGISTER(LevelBarBusySwitch);

// The instance wrappers are registered under the static functions' names, so both routes run the
// same code.
void LevelBarBusySwitch::Describe(Schema<LevelBarBusySwitch>& schema) {
  schema.Method("HideLevelBarShowBusy", &LevelBarBusySwitch::HideBar)
      .Method("ShowLevelBarHideBusy", &LevelBarBusySwitch::ShowBar);
}

void LevelBarBusySwitch::HideLevelBarShowBusy() {
  PlayerExperience::SetLevelBarVisibleIfPresent(false);
  BusyOverlay::Show(true);
}

void LevelBarBusySwitch::ShowLevelBarHideBusy() {
  PlayerExperience::SetLevelBarVisibleIfPresent(true);
  BusyOverlay::Show(false);
}

}  // namespace quenzo
