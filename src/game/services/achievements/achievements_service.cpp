#include "game/services/achievements/achievements_service.h"

#include "engine/base/unbuilt.h"

namespace quenzo {

void AchievementsService::ReportScore(int, const std::string&) {
  Unbuilt();
}

}  // namespace quenzo
