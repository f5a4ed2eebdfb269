/*
 * Three static entry points that keep no state and hand straight over to Unbuilt().
 */
#include "game/menus/popups/screen_controller.h"

#include "engine/base/unbuilt.h"

namespace quenzo {

void ScreenController::SetStaticState(int) {
  Unbuilt();
}

void ScreenController::SetInputBehaviourEnabled(bool) {
  Unbuilt();
}

bool ScreenController::IsBusy() {
  Unbuilt();
  return {};
}

}  // namespace quenzo
