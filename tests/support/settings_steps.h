// The main menu's game options, changed as a player changes them and checked after a restart. Both steps begin and
// end on the main menu's central page.
#pragma once

#include "support/game.h"

namespace quenzo {

// Changes the look speed, the field of view, the music volume, the low frame rate, the inverted look and the jump's
// key, and checks that each takes effect at once.
void ChangeTheSettings(Game& game);
// After a restart: the same choices are there, in the game and in the window.
void CheckTheSettingsKept(Game& game);

}  // namespace quenzo
