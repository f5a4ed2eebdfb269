// A score event announced on the local player's screen.
#pragma once

#include "game/match/scoring/score_event.h"

namespace quenzo {

// To the local player, if there is one.
void AnnounceLocally(ScoreEvent event);

}  // namespace quenzo
