// Turns collider shapes into walkable ground. Private to this module.
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "engine/navigation/nav_mesh_surface.h"
#include "engine/physics/geometry/shape.h"

namespace quenzo::navigation {

struct Link {
  Vector3 start;
  Vector3 end;
  bool bothWays = true;
};

struct GroundInputs {
  std::vector<physics::Shape> shapes;
  std::vector<Link> links;
};

// Whether the two are the very same: the same numbers, and meshes from the same data.
bool SameInputs(const GroundInputs& a, const GroundInputs& b);

// Null when nothing can be walked on.
std::shared_ptr<Ground> BakeGround(std::span<const physics::Shape> shapes, std::span<const Link> links,
                                   const NavMeshSettings& settings);

}  // namespace quenzo::navigation
