#include "game/online/leaderboards/leaderboards_controller.h"

#include "engine/base/unbuilt.h"

namespace quenzo {

void LeaderboardsController::ForceRefresh(const std::string&) {
  Unbuilt();
}

}  // namespace quenzo
