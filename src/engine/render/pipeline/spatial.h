// The geometry that culling and drawing need.
#pragma once

#include <array>

#include "engine/base/math.h"

namespace quenzo {

// The part of the world that a camera sees.
class Frustum {
 public:
  explicit Frustum(const Matrix4x4& worldToClip);
  // Without the near and far planes: what a shader that moves everything onto the far plane may show.
  static Frustum Sides(const Matrix4x4& worldToClip);

  // May be true of a box just outside a corner, but is never false of one that shows.
  bool Sees(const Bounds& bounds) const;

 private:
  std::array<Vector4, 6> planes_;
};

// The smallest axis-aligned box around the transformed one.
Bounds TransformBounds(const Matrix4x4& matrix, const Bounds& bounds);

// Whether the matrix turns clockwise into anticlockwise.
bool Mirrors(const Matrix4x4& matrix);

}  // namespace quenzo
