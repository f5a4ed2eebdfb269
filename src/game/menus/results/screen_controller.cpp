#include "game/menus/results/screen_controller.h"

#include "engine/base/unbuilt.h"

namespace quenzo {

void ScreenController::SetInputBehaviourEnabled(bool) {
  Unbuilt();
}

bool ScreenController::IsBusy() {
  Unbuilt();
  return {};
}

}  // namespace quenzo
