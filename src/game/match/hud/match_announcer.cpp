#include "game/match/hud/match_announcer.h"

#include "engine/base/unbuilt.h"

namespace quenzo {

void MatchAnnouncer::AddScoreEvent(int, float) {
  Unbuilt();
}

}  // namespace quenzo
