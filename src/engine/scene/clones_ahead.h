#pragma once

#include "engine/scene/game_object.h"

namespace quenzo {

// Dormant clones of prefabs made ahead, while nothing is timed (behind a loading screen), for the code that would clone
// one in a frame of play to take at once. A clone taken is as a fresh InstantiateDormant of its prefab: nothing in it
// has woken, and it is outside the scene until EnterScene.
class ClonesAhead {
 public:
  // Makes clones of `prefab` until `count` of them wait. Answers how many were made.
  static int Make(const Ref<GameObject>& prefab, int count);
  // A clone of `prefab` made ahead, or else a fresh one.
  static Ref<GameObject> Take(const Ref<GameObject>& prefab);
  static int Waiting(const Ref<GameObject>& prefab);
  // Destroys the clones that nobody took, as the scene they were made for ends.
  static void Drop();
};

}  // namespace quenzo
