// A collider's shape, placed and scaled in the world.
#pragma once

#include <span>

#include "engine/base/math.h"

namespace quenzo::physics {

struct Shape {
  enum class Kind { Box, Capsule, Mesh };

  static Shape Box(Vector3 center, Quaternion rotation, Vector3 halfExtents);
  static Shape Sphere(Vector3 center, float radius);
  // `height` is from tip to tip, along the turned y axis.
  static Shape Capsule(Vector3 center, Quaternion rotation, float radius, float height);

  Bounds WorldBounds() const;
  Vector3 MeshVertex(int index) const;
  // The radius of a ball that surely fits inside.
  float InnerRadius() const;
  bool IsFinite() const;
  // Whether the two differ only in where they stand.
  bool SameSize(const Shape& other) const;

  Kind kind = Kind::Box;
  Vector3 position;
  Quaternion rotation = Quaternion::identity;
  // Box: half extents. Capsule: x is the radius and y half the length of its axis. Mesh: the scale.
  Vector3 size;
  // A mesh's data, borrowed from its collider.
  std::span<const Vector3> vertices;
  std::span<const int> triangles;
};

}  // namespace quenzo::physics
