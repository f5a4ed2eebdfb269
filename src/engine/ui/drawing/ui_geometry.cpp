/*
 * Collects quads and triangles as points in groups of four, then copies them into a mesh as tinted
 * quads at z zero.
 */
#include "engine/ui/drawing/ui_geometry.h"

#include "engine/render/dynamic_mesh.h"

namespace quenzo {

void UIGeometry::Add(const UIQuad& quad) {
  const Rect& place = quad.place;
  const Rect& uv = quad.uv;
  // A rectangle with a zero or negative side adds no points.
  if (place.width <= 0 || place.height <= 0) return;
  points_.push_back({{place.xMin(), place.yMin()}, {uv.xMin(), uv.yMin()}, quad.bottom});
  points_.push_back({{place.xMin(), place.yMax()}, {uv.xMin(), uv.yMax()}, quad.top});
  points_.push_back({{place.xMax(), place.yMax()}, {uv.xMax(), uv.yMax()}, quad.top});
  points_.push_back({{place.xMax(), place.yMin()}, {uv.xMax(), uv.yMin()}, quad.bottom});
}

void UIGeometry::AddTriangle(const UIPoint& a, const UIPoint& b, const UIPoint& c) {
  // The third corner is repeated to keep the groups of four that AppendTo steps through; the
  // quad's other half has no area.
  points_.insert(points_.end(), {a, b, c, c});
}

void UIGeometry::AppendTo(DynamicMesh& mesh, Color tint) const {
  const auto vertex = [&](size_t index) {
    const UIPoint& point = points_[index];
    return Vertex{{point.position.x, point.position.y, 0}, point.uv, point.color * tint};
  };
  for (size_t i = 0; i < points_.size(); i += 4) {
    mesh.AddQuad(vertex(i), vertex(i + 1), vertex(i + 2), vertex(i + 3));
  }
}

}  // namespace quenzo
