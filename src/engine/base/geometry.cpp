/*
 * Grows boxes to cover points or other boxes, and tests boxes and planes against rays.
 */
#include "engine/base/geometry.h"

#include <algorithm>

namespace quenzo {

void Bounds::Encapsulate(Vector3 point) {
  SetMinMax(Vector3::Min(min(), point), Vector3::Max(max(), point));
}

void Bounds::Encapsulate(const Bounds& other) {
  SetMinMax(Vector3::Min(min(), other.min()), Vector3::Max(max(), other.max()));
}

// Boxes overlap when their centers are no further apart than their extents together, on each axis.
// Touching counts.
bool Bounds::Intersects(const Bounds& other) const {
  const Vector3 gap = other.center - center;
  const Vector3 reach = other.extents + extents;
  return std::abs(gap.x) <= reach.x && std::abs(gap.y) <= reach.y && std::abs(gap.z) <= reach.z;
}

bool Bounds::IntersectRay(const Ray& ray, float* distance) const {
  float enter = 0;
  float leave = Mathf::Infinity;
  for (int axis = 0; axis < 3; ++axis) {
    const float toLow = min()[axis] - ray.origin[axis];
    const float toHigh = max()[axis] - ray.origin[axis];
    const float step = ray.direction[axis];
    // A ray parallel to these two faces never crosses them, so its origin must already lie between
    // them.
    if (step == 0) {
      if (toLow > 0 || toHigh < 0) return false;
      continue;
    }
    // A negative step meets the high face first, hence the min and max. The ray hits if the three
    // spans share a stretch.
    enter = std::max(enter, std::min(toLow / step, toHigh / step));
    leave = std::min(leave, std::max(toLow / step, toHigh / step));
  }
  if (enter > leave) return false;
  if (distance) *distance = enter;
  return true;
}

bool Plane::Raycast(const Ray& ray, float& enter) const {
  const float approach = Vector3::Dot(ray.direction, normal);
  enter = approach == 0 ? 0 : -GetDistanceToPoint(ray.origin) / approach;
  return enter > 0;
}

}  // namespace quenzo
