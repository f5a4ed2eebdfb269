#include "game/match/player/player_controller.h"

#include "engine/render/screen.h"

namespace quenzo {

int PlayerController::GetScreenLabelFontSize() {
  return Mathf::RoundToInt(0.03f * static_cast<float>(Screen::height()));
}

}  // namespace quenzo
