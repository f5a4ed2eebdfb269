/*
 * Tests boxes against the planes of a view and carries boxes and handedness through matrices.
 * Culling and transforming share one measure, the reach of a box along an axis.
 */
#include "engine/render/pipeline/spatial.h"

#include <algorithm>
#include <cmath>

namespace quenzo {
namespace {

// How far a box with those extents reaches along `axis`.
float Reach(Vector4 axis, Vector3 extents) {
  return std::abs(axis.x) * extents.x + std::abs(axis.y) * extents.y + std::abs(axis.z) * extents.z;
}

}  // namespace

// A point is in view where -w <= x <= w, and likewise for y and z, so each row yields the planes w
// + row and w - row. They are not normalized; only the sign of a result counts.
Frustum::Frustum(const Matrix4x4& worldToClip) {
  const Vector4 w = worldToClip.GetRow(3);
  for (int axis = 0; axis < 3; ++axis) {
    planes_[2 * axis] = w + worldToClip.GetRow(axis);
    planes_[2 * axis + 1] = w - worldToClip.GetRow(axis);
  }
}

Frustum Frustum::Sides(const Matrix4x4& worldToClip) {
  Frustum sides(worldToClip);
  // The planes of the depth, which every box is in front of.
  sides.planes_[4] = sides.planes_[5] = {0, 0, 0, 1};
  return sides;
}

// Only a box wholly behind one plane is refused, so one just outside a corner of the view may
// still pass.
bool Frustum::Sees(const Bounds& bounds) const {
  return std::ranges::all_of(planes_, [&](Vector4 plane) {
    return Vector3::Dot({plane.x, plane.y, plane.z}, bounds.center) + plane.w + Reach(plane, bounds.extents) >= 0;
  });
}

Bounds TransformBounds(const Matrix4x4& matrix, const Bounds& bounds) {
  const Vector3 extents(Reach(matrix.GetRow(0), bounds.extents), Reach(matrix.GetRow(1), bounds.extents),
                        Reach(matrix.GetRow(2), bounds.extents));
  return {matrix.MultiplyPoint3x4(bounds.center), extents * 2};
}

// The sign of the determinant: scale (-1, 1, 1) gives -1 and mirrors, while two negative axes
// cancel out.
bool Mirrors(const Matrix4x4& matrix) {
  const Vector3 right = matrix.MultiplyVector(Vector3::right);
  const Vector3 up = matrix.MultiplyVector(Vector3::up);
  return Vector3::Dot(Vector3::Cross(right, up), matrix.MultiplyVector(Vector3::forward)) < 0;
}

}  // namespace quenzo
