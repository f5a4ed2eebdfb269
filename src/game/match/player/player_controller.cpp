#include "game/match/player/player_controller.h"

#include "engine/base/unbuilt.h"

namespace quenzo {

int PlayerController::GetScreenLabelFontSize() {
  Unbuilt();
  return {};
}

}  // namespace quenzo
