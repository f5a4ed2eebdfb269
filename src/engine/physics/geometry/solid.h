// Exact distances and casts between capsules and the convex pieces that colliders are made of. The simulation's
// general-purpose casts are off by millimetres on boxes the size of a map, and unsure of their normals near
// edges, which is enough to snag a walker on the seam between two floor tiles.
#pragma once

#include <optional>
#include <variant>

#include "engine/base/math.h"
#include "engine/physics/geometry/shape.h"

namespace quenzo::physics {

// Every point within `radius` of the segment from `a` to `b`.
struct Capsule {
  Capsule MovedBy(Vector3 offset) const { return {a + offset, b + offset, radius}; }

  Vector3 a;
  Vector3 b;
  float radius = 0;
};

struct Box {
  Vector3 center;
  Vector3 axes[3];
  float halfExtents[3];
};

struct Triangle {
  Vector3 a;
  Vector3 b;
  Vector3 c;
};

using Solid = std::variant<Box, Capsule, Triangle>;

// A place on a solid's surface, and how far away it is.
struct Touch {
  Vector3 point;
  Vector3 normal;  // Out of the solid.
  float distance = 0;
};

// For boxes and capsules.
Solid ToSolid(const Shape& shape);

// `point` itself when it lies inside.
Vector3 ClosestPoint(const Solid& solid, Vector3 point);

// The gap between the two. When it is negative, moving the capsule that far along the normal parts them.
Touch Separation(const Capsule& capsule, const Solid& solid);

// How far the capsule goes along a unit direction before it touches. One that touches already is free to slide
// along the surface or leave it.
std::optional<Touch> Sweep(const Capsule& capsule, Vector3 direction, float maxDistance, const Solid& solid);

// Misses a solid that it starts inside.
std::optional<Touch> CastRay(Vector3 origin, Vector3 direction, float maxDistance, const Solid& solid);

}  // namespace quenzo::physics
