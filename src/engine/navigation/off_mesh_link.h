// A jump, drop or ladder between two places on the walkable ground. It must be enabled before the ground is built.
#pragma once

#include "engine/base/math.h"
#include "engine/scene/scene.h"

namespace quenzo {

class OffMeshLink : public Behaviour {
 public:
  static void Describe(Schema<OffMeshLink>& schema);

  // In the object's own space, each within about a unit of the ground.
  Vector3 start;
  Vector3 end;
  bool biDirectional = true;
};

// The link that an agent is crossing, in the direction of travel.
struct OffMeshLinkData {
  bool valid = false;
  Vector3 startPos;
  Vector3 endPos;
};

}  // namespace quenzo
