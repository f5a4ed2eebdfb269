/*
 * Gives access to the shared mode flags and turns them into one GameMode number.
 */
#include "game/match/state/mode_flags.h"

#include "game/match/state/match_state.h"
#include "protocol/game_modes.h"

namespace quenzo {

ModeFlags& ModeFlags::Current() {
  return MatchState::Current().mode;
}

// The first flag found set wins, so isCoop and isDuel together would give kCoop.
int ModeFlags::Mode() const {
  if (isCoop) return GameMode::kCoop;
  if (isTeamFight) return GameMode::kTeamFight;
  if (isLastStanding) return GameMode::kLastStanding;
  if (isCaptureTheFlag) return GameMode::kCaptureTheFlag;
  if (isCapturePoints) return GameMode::kCapturePoints;
  if (isDuel) return GameMode::kDuel;
  return GameMode::kFreeForAll;
}

}  // namespace quenzo
