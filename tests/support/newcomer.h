// A newcomer's way through a campaign level, played only with the keys and the captured mouse: he takes the weapon
// of key 1, turns to the nearest creature and fires, walks towards the enemies while none comes for him, follows the
// way to the boss, and walks out once the exit opens. He neither sees nor changes anything that a player could not.
#pragma once

#include "support/game.h"

namespace quenzo {

// How the newcomer's eye and hand follow what he fights: how long a creature that comes into sight takes him to
// answer, how fast he turns, how near the crosshair must be before he fires, and how far his aim wanders off the
// mark, in degrees, as a person's does (a slow drift over `wanderSeconds`, never quite still).
struct NewcomersAim {
  // A steady hand answers the creature that his crosshair finds at once.
  float reactionSeconds = 0;
  float turnDegreesPerSecond = 160;
  float firingCone = 4;
  float wanderDegrees = 0;
  float wanderSeconds = 1.7f;
  // Whether a weapon that runs dry makes him buy a full reserve by its key, as the HUD's Refill offers, while his
  // coins pay for it.
  bool buysRoundsWhenDry = false;
};
// A person new to the game: he turns late and slowly, fires once he is roughly on his mark, and his aim drifts off it
// by more than a creature's breadth, so that many of his shots miss.
inline constexpr NewcomersAim kWanderingAim{.reactionSeconds = 1.0f,
                                            .turnDegreesPerSecond = 100,
                                            .firingCone = 9,
                                            .wanderDegrees = 7,
                                            .wanderSeconds = 1.7f,
                                            .buysRoundsWhenDry = true};

// Plays the level that has just been opened, from its first frame to its results. A defeat is retried from the
// results' Retry button, up to `tries` plays in all. Answers the play that won, counted from 1; a level not won by
// then fails the script with what the last play came to.
int WinLevelAsANewcomer(Game& game, int tries = 2, const NewcomersAim& aim = {});
// The shots fired, those that hit a creature, and the reserves bought in the plays since the last WinLevelAsANewcomer
// began.
struct NewcomersShots {
  int fired = 0;
  int hits = 0;
  int timesDry = 0;  // The weapon in hand had no rounds left.
  int reservesBought = 0;
};
NewcomersShots LastNewcomersShots();

}  // namespace quenzo
