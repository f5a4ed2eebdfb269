#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

class Creature;

// How strong a creature is made at its set-up: offline by the game's enemy strength, in the arena by its wave, and by
// the player's tier; and where a boss's minions stand.
class CreatureStrength {
 public:
  // Scales the creature's health and speeds once.
  static void Scale(Creature& creature);
  // The tier of the room, or offline of the player's level.
  static int PlayerTier();
  // The point plus one random value in [0.5, 1] on all three axes.
  static Vector3 OffsetRandomly(Vector3 point);
};

}  // namespace quenzo
