#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// Reports scores and achievements to the platform.
class AchievementsService {
 public:
  static constexpr char kArenaBoard[] = "arena";
  static void ReportScore(int score, const std::string& board = "");
};

}  // namespace quenzo
