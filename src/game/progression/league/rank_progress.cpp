#include "game/progression/league/rank_progress.h"

#include "engine/base/unbuilt.h"

namespace quenzo {

int RankProgress::get_PointsInRank() {
  Unbuilt();
  return {};
}

}  // namespace quenzo
