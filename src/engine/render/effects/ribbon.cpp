/*
 * Builds a strip of quads along a line of points, widened across both the line and the view so
 * that it faces the camera, and measures the box around such a line.
 */
#include "engine/render/effects/ribbon.h"

#include "engine/render/camera.h"

namespace quenzo {
namespace {

// Unlike `normalized`, keeps the direction of the tiny vectors that the interface's scale makes.
Vector3 Unit(Vector3 vector) {
  const float length = vector.magnitude();
  return length > 0 ? vector / length : Vector3::zero;
}

}  // namespace

void AddRibbon(DynamicMesh& mesh, std::span<const RibbonPoint> points, const Camera& camera) {
  if (points.size() < 2) return;
  const Transform& eye = *camera.transform();
  const size_t last = points.size() - 1;
  Vertex previousLeft;
  Vertex previousRight;
  for (size_t i = 0; i <= last; ++i) {
    const RibbonPoint& point = points[i];
    // The sum of the unit directions out of and into the point, so a corner splits the bend evenly
    // however long its segments are. At the ends one neighbour is the point itself and adds zero.
    const Vector3 along = Unit(points[std::min(i + 1, last)].position - point.position) +
                          Unit(point.position - points[i > 0 ? i - 1 : 0].position);
    const Vector3 sight = camera.orthographic ? eye.forward() : point.position - eye.position();
    const Vector3 side = Unit(Vector3::Cross(along, sight)) * (point.width / 2);
    // Goes by index, not length: three points get 0, 0.5 and 1.
    const float u = static_cast<float>(i) / last;
    const Vertex left{point.position - side, {u, 1}, point.color};
    const Vertex right{point.position + side, {u, 0}, point.color};
    if (i > 0) mesh.AddQuad(previousLeft, left, right, previousRight);
    previousLeft = left;
    previousRight = right;
  }
}

Bounds RibbonBounds(std::span<const RibbonPoint> points, float width) {
  Bounds bounds(points.front().position, Vector3::zero);
  for (const RibbonPoint& point : points) {
    bounds.Encapsulate(point.position);
  }
  bounds.Expand(width);
  return bounds;
}

}  // namespace quenzo
