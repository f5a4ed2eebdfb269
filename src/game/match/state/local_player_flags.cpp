/*
 * Hands out the flags inside the shared MatchState by reference, so writes reach it.
 */
#include "game/match/state/local_player_flags.h"

#include "game/match/state/match_state.h"

namespace quenzo {

LocalPlayerFlags& LocalPlayerFlags::Current() {
  return MatchState::Current().localPlayer;
}

}  // namespace quenzo
