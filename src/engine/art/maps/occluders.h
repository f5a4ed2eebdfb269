#pragma once

#include <vector>

#include "engine/art/shapes/blueprint.h"
#include "engine/art/shapes/extent.h"

namespace quenzo::art {

// A convex body that light cannot pass.
class Occluder {
 public:
  explicit Occluder(const Solid& solid);

  // Its surface counts as inside.
  bool Contains(Vector3 point) const;
  // How far the ray goes before it enters; `reach` when it misses.
  float Distance(Vector3 origin, Vector3 direction, float reach) const;
  // Whether any of it rises above the plane through the point.
  bool Rises(Vector3 point, Vector3 normal) const;

  Extent extent;

 private:
  struct Side {
    Vector3 normal;
    float offset = 0;
  };

  std::vector<Side> sides;
  std::vector<Vector3> corners;
};

// The occluders of a map, in a tree of boxes. Safe to query from several threads.
class Occluders {
 public:
  explicit Occluders(std::vector<Occluder> all);

  bool Blocks(Vector3 origin, Vector3 direction, float reach) const;
  // Replaces the contents of `found`.
  void FindWithin(const Extent& area, std::vector<const Occluder*>& found) const;

 private:
  // Stored depth first, so a branch is skipped by jumping to `next`.
  struct Branch {
    Extent extent;
    int next = 0;
    int occluder = -1;
  };

  void Grow(int first, int end);

  std::vector<Occluder> occluders;
  std::vector<Branch> branches;
};

}  // namespace quenzo::art
