#include "game/match/modes/team_color_label.h"

#include "engine/base/unbuilt.h"

namespace quenzo {

void TeamColorLabel::SetTeamColor(int) {
  Unbuilt();
}

}  // namespace quenzo
