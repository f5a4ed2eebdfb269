#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// How far a pet sees and reaches, and how long its attack lasts, as the rules of combat give them.
class PetReach {
 public:
  // The metres within which a pet sees whoever it guards, follows or chases.
  static float SightDistance();
  // The seconds that its attack lasts.
  static float AttackSeconds();
  static bool IsWithin(Vector3 a, Vector3 b, float distance);
};

}  // namespace quenzo
