/*
 * Hands out the kind of match inside the shared MatchState by reference.
 */
#include "game/match/state/match_type.h"

#include "game/match/state/match_state.h"

namespace quenzo {

MatchType& MatchType::Current() {
  return MatchState::Current().kind;
}

}  // namespace quenzo
