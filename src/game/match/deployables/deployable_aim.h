#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// What a deployable aims at, on the copy that decides: its target, when it looks for another, and the search itself,
// which looks at one candidate a frame and keeps the nearest foe that it can see. A plain value in the deployable.
class DeployableAim {
 public:
  Ref<Transform> target;
  bool searching = false;
  float searchTimer = -1;
  float rangeSquared = 0;

  // Counts the frame's time off the wait for the next search; true, with the wait set again, once it is over.
  bool SearchDue(float interval);
  // Lets go of a target that has fallen out of the map, or of a player whom the cloak hides.
  void DropLostTarget();
  // Looks from `origin` for the nearest candidate within `range` of `self` that a ray reaches. The turret's variant
  // aims at the turned centre and asks that the target stand no higher than `maxElevation` degrees.
  Routine LineOfSightSearch(Ref<Transform> self, Ref<Transform> origin, bool turretVariant, float maxElevation,
                            float range);
  // The turret aims at a box collider's turned centre, and at a creature's first boxed part; the alarm at the plain
  // centre.
  static Vector3 AimOffsetOf(const Ref<Transform>& candidate, bool rotated);
};

}  // namespace quenzo
