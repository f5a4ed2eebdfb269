// Simple shapes: a rectangle, a ray, an axis-aligned box and a plane.
#pragma once

#include "engine/base/vector.h"

namespace quenzo {

// Holds the lower corner and the size; the upper edges are computed on demand. With a negative
// width or height it contains no point.
struct Rect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;

  constexpr Rect() = default;
  constexpr Rect(float x, float y, float width, float height) : x(x), y(y), width(width), height(height) {}
  constexpr Rect(Vector2 position, Vector2 size) : Rect(position.x, position.y, size.x, size.y) {}
  // Corners (1, 2) and (4, 6) give a width of 3 and a height of 4.
  static constexpr Rect MinMaxRect(float xMin, float yMin, float xMax, float yMax) {
    return {xMin, yMin, xMax - xMin, yMax - yMin};
  }

  constexpr float xMin() const { return x; }
  constexpr float yMin() const { return y; }
  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  constexpr Vector2 position() const { return {x, y}; }
  constexpr Vector2 size() const { return {width, height}; }
  constexpr Vector2 min() const { return position(); }
  constexpr Vector2 max() const { return position() + size(); }
  constexpr Vector2 center() const { return position() + size() / 2; }

  // The lower edges are inside, the upper ones are not.
  constexpr bool Contains(Vector2 point) const {
    // Rectangles side by side thus never share a point: with widths of 10 starting at 0 and 10, x
    // = 10 belongs to the second alone.
    return point.x >= x && point.x < xMax() && point.y >= y && point.y < yMax();
  }
  // Strict comparisons, so rectangles that only share an edge do not overlap.
  constexpr bool Overlaps(const Rect& other) const {
    return other.xMax() > x && other.x < xMax() && other.yMax() > y && other.y < yMax();
  }
  bool operator==(const Rect&) const = default;
};

// The constructor normalizes the direction, which makes the distances of GetPoint and the raycasts
// true lengths. Code that sets `direction` itself has to keep it at unit length for that to hold.
struct Ray {
  Vector3 origin;
  Vector3 direction = Vector3::forward;

  constexpr Ray() = default;
  Ray(Vector3 origin, Vector3 direction) : origin(origin), direction(direction.normalized()) {}

  constexpr Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

// Constructed from the full size but stored as half of it: a size of (2, 4, 6) gives extents of
// (1, 2, 3). Unlike Rect, its upper faces belong to it.
struct Bounds {
  Vector3 center;
  Vector3 extents;  // Half the size.

  constexpr Bounds() = default;
  constexpr Bounds(Vector3 center, Vector3 size) : center(center), extents(size / 2) {}
  // On one axis, 2 and 6 give center 4 and size 4, so extents of 2.
  static constexpr Bounds FromMinMax(Vector3 min, Vector3 max) { return {(min + max) / 2, max - min}; }

  constexpr Vector3 size() const { return extents * 2; }
  constexpr Vector3 min() const { return center - extents; }
  constexpr Vector3 max() const { return center + extents; }

  void SetMinMax(Vector3 min, Vector3 max) { *this = FromMinMax(min, max); }
  void Encapsulate(Vector3 point);
  void Encapsulate(const Bounds& other);
  // Adds `amount` to the size along each axis.
  void Expand(float amount) { extents += Vector3::one * (amount / 2); }

  // The point is tested as a box of no size, so one on a face is inside.
  bool Contains(Vector3 point) const { return Intersects({point, Vector3::zero}); }
  bool Intersects(const Bounds& other) const;
  // `distance` is where the ray enters: 0 when it starts inside.
  bool IntersectRay(const Ray& ray, float* distance = nullptr) const;
  // Clamps each axis on its own; a point inside comes back unchanged, which makes its SqrDistance
  // 0.
  Vector3 ClosestPoint(Vector3 point) const { return Vector3::Min(Vector3::Max(point, min()), max()); }
  float SqrDistance(Vector3 point) const { return (ClosestPoint(point) - point).sqrMagnitude(); }
  bool operator==(const Bounds&) const = default;
};

// The points p with Dot(normal, p) + distance = 0.
struct Plane {
  Vector3 normal = Vector3::up;
  float distance = 0;

  constexpr Plane() = default;
  Plane(Vector3 normal, float distance) : normal(normal.normalized()), distance(distance) {}
  // `normal` here is the member, already at unit length because it is declared before `distance`.
  // Facing (0, 2, 0) through (0, 3, 0) gives normal (0, 1, 0) and distance -3.
  Plane(Vector3 facing, Vector3 point) : normal(facing.normalized()), distance(-Vector3::Dot(normal, point)) {}
  // The order of the corners picks the side: swapping b and c turns the normal around.
  Plane(Vector3 a, Vector3 b, Vector3 c) : Plane(Vector3::Cross(b - a, c - a), a) {}

  // Signed: positive on the side the normal points to, negative behind. GetSide counts a point on
  // the plane itself as behind.
  constexpr float GetDistanceToPoint(Vector3 point) const { return Vector3::Dot(normal, point) + distance; }
  constexpr bool GetSide(Vector3 point) const { return GetDistanceToPoint(point) > 0; }
  // False when the plane is parallel to the ray or behind it.
  bool Raycast(const Ray& ray, float& enter) const;
};

}  // namespace quenzo
