/*
 * Builds boxes and capsules with sizes that are never negative or zero where that would leave no
 * inside, and derives bounds and vertices from a placed shape. What `size` means depends on the
 * kind, so the methods branch on it first. A mesh is filled in directly by its collider, and its
 * scale may be negative.
 */
#include "engine/physics/geometry/shape.h"

#include <algorithm>
#include <cmath>

namespace quenzo::physics {
namespace {

// Flat boxes are given some thickness, so that they have an inside and two faces.
constexpr float kLeastHalfExtent = 0.0005f;
// Sizes worked out from a turning transform wobble in their last digits.
constexpr float kSizeTolerance = 0.0005f;
constexpr float kAssumedMeshThickness = 0.05f;

Vector3 Abs(Vector3 v) {
  return {std::abs(v.x), std::abs(v.y), std::abs(v.z)};
}

}  // namespace

Shape Shape::Box(Vector3 center, Quaternion rotation, Vector3 halfExtents) {
  const Vector3 size = Vector3::Max(Abs(halfExtents), Vector3::one * kLeastHalfExtent);
  return {.kind = Kind::Box, .position = center, .rotation = rotation, .size = size};
}

Shape Shape::Sphere(Vector3 center, float radius) {
  return Capsule(center, Quaternion::identity, radius, 0);
}

Shape Shape::Capsule(Vector3 center, Quaternion rotation, float radius, float height) {
  radius = std::max(std::abs(radius), kLeastHalfExtent);
  // The rounded ends are part of the height: radius 0.5 and height 2 leave a half axis of 0.5. A
  // height below the diameter gives 0, a ball.
  const float halfAxis = std::max(std::abs(height) / 2 - radius, 0.0f);
  return {.kind = Kind::Capsule, .position = center, .rotation = rotation, .size = {radius, halfAxis, 0}};
}

Bounds Shape::WorldBounds() const {
  if (kind == Kind::Capsule) {
    return {position, (Abs(rotation * Vector3::up) * size.y + Vector3::one * size.x) * 2};
  }
  if (kind == Kind::Box) {
    // Sums how far each turned half extent reaches along the world axes: half extents of 1, turned
    // 45 degrees about y, reach about 1.41 along x.
    const Vector3 extents = Abs(rotation * Vector3::right) * size.x + Abs(rotation * Vector3::up) * size.y +
                            Abs(rotation * Vector3::forward) * size.z;
    return {position, extents * 2};
  }
  // Starts at a vertex, since the position may lie outside the mesh and would stretch the box.
  Bounds bounds(triangles.empty() ? position : MeshVertex(triangles.front()), Vector3::zero);
  for (const int index : triangles) {
    bounds.Encapsulate(MeshVertex(index));
  }
  return bounds;
}

Vector3 Shape::MeshVertex(int index) const {
  return position + rotation * Vector3::Scale(vertices[index], size);
}

float Shape::InnerRadius() const {
  if (kind == Kind::Mesh) return kAssumedMeshThickness;
  return kind == Kind::Capsule ? size.x : std::min({size.x, size.y, size.z});
}

bool Shape::IsFinite() const {
  return std::isfinite(position.sqrMagnitude() + size.sqrMagnitude() + rotation.w);
}

bool Shape::SameSize(const Shape& other) const {
  return kind == other.kind && Vector3::Distance(size, other.size) < kSizeTolerance;
}

}  // namespace quenzo::physics
