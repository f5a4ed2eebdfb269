/*
 * Holds the static query get_IsShown, whose empty braces stand for false.
 */
#include "game/match/results/match_menu.h"

#include "engine/base/unbuilt.h"

namespace quenzo {

bool MatchMenu::get_IsShown() {
  Unbuilt();
  return {};
}

}  // namespace quenzo
