#include "game/match/results/match_table_screen.h"

#include "engine/base/unbuilt.h"

namespace quenzo {

void MatchTableScreen::ShowWaitingPanel() {
  Unbuilt();
}

}  // namespace quenzo
