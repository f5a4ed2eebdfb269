// Questions about the walkable ground of the scene, which a NavMeshSurface provides. Without a surface they all
// answer false.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/math.h"

namespace quenzo {

enum class NavMeshPathStatus { PathComplete, PathPartial, PathInvalid };

// A route over the ground. A partial one ends as near to its goal as can be reached.
struct NavMeshPath {
  std::vector<Vector3> corners;  // From the start to the end, both included; empty when invalid.
  NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
};

struct NavMeshHit {
  Vector3 position;
  float distance = 0;
  bool hit = false;
};

class NavMesh {
 public:
  // Areas, as bits of a mask.
  static constexpr int WalkableArea = 1 << 0;
  static constexpr int JumpArea = 1 << 2;  // Off-mesh links.
  static constexpr int AllAreas = ~0;

  // False when either end is far from the ground; a partial path counts as found.
  static bool CalculatePath(Vector3 source, Vector3 target, int areaMask, NavMeshPath& path);

  // The nearest walkable point within `maxDistance`.
  static bool SamplePosition(Vector3 source, NavMeshHit& hit, float maxDistance, int areaMask = AllAreas);
};

}  // namespace quenzo
