#include "game/match/matchmaking/connect_screen_controller.h"

#include "engine/base/unbuilt.h"

namespace quenzo {

int ConnectScreenController::PickRandomMapId() {
  Unbuilt();
  return {};
}

bool ConnectScreenController::IsTeamMode() {
  Unbuilt();
  return {};
}

}  // namespace quenzo
