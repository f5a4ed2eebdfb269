#include "game/menus/popups/screen_controller.h"

#include "engine/base/unbuilt.h"

namespace quenzo {

void ScreenController::SetStaticState(int) {
  Unbuilt();
}

}  // namespace quenzo
