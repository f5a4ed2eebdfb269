/*
 * At Start, sets the object's local y to kLoweredY when the mode is capture the flag, keeping its
 * x and z.
 */
#include "game/match/matchmaking/mode_four_offset.h"

#include "game/match/matchmaking/connect_screen_controller.h"

namespace quenzo {

QUENZO_REGISTER(ModeFourOffset);

void ModeFourOffset::Start() {
  if (ConnectScreenController::get_CurrentMode() != GameMode::kCaptureTheFlag) return;
  Vector3 position = transform()->localPosition();
  position.y = kLoweredY;
  transform()->set_localPosition(position);
}

}  // namespace quenzo
