#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// The leaderboards screen.
class LeaderboardsController : public MonoBehaviour {
 public:
  static void ForceRefresh(const std::string& playerId);
  static std::string get_RequestTimeKey() { return "leaderboards.requestedAt"; }
};

}  // namespace quenzo
