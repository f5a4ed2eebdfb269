#include "game/match/state/mode_flags.h"

#include "game/match/state/match_state.h"

namespace quenzo {

ModeFlags& ModeFlags::Current() {
  return MatchState::Current().mode;
}

}  // namespace quenzo
