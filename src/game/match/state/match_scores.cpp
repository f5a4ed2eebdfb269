/*
 * Hands out the scores inside the shared MatchState, not a copy.
 */
#include "game/match/state/match_scores.h"

#include "game/match/state/match_state.h"

namespace quenzo {

MatchScores& MatchScores::Current() {
  return MatchState::Current().scores;
}

}  // namespace quenzo
