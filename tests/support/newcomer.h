// A newcomer's way through a campaign level, played only with the keys and the captured mouse: he takes the weapon
// of key 1, turns to the nearest creature and fires, walks towards the enemies while none comes for him, follows the
// way to the boss, and walks out once the exit opens. He neither sees nor changes anything that a player could not.
#pragma once

#include "support/game.h"

namespace quenzo {

// Plays the level that has just been opened, from its first frame to its results. A defeat is retried from the
// results' Retry button, up to `tries` plays in all. Answers the play that won, counted from 1; a level not won by
// then fails the script with what the last play came to.
int WinLevelAsANewcomer(Game& game, int tries = 2);

}  // namespace quenzo
