#include "game/match/network/match_time_stats.h"

#include "engine/base/unbuilt.h"

namespace quenzo {

void MatchTimeStats::Flush() {
  Unbuilt();
}

}  // namespace quenzo
