/*
 * Turns the list of positions into the world-space points that RibbonRenderer asks for through
 * Points.
 */
#include "engine/render/effects/line_renderer.h"

namespace quenzo {

QUENZO_REGISTER(LineRenderer);

void LineRenderer::Describe(Schema<LineRenderer>& schema) {
  schema.Extends<RibbonRenderer>()
      .Field("positions", &LineRenderer::positions)
      .Field("useWorldSpace", &LineRenderer::useWorldSpace);
}

void LineRenderer::SetVertexCount(int count) {
  positions.resize(std::max(count, 0));
}

void LineRenderer::SetPosition(int index, Vector3 position) {
  At(positions, index) = position;
}

std::vector<RibbonPoint> LineRenderer::Points() const {
  std::vector<RibbonPoint> points;
  // One point makes no line, and would make the division by size() - 1 below a division by zero.
  if (positions.size() < 2) return points;
  for (size_t i = 0; i < positions.size(); ++i) {
    const Vector3 position = useWorldSpace ? positions[i] : transform()->TransformPoint(positions[i]);
    // The share along the line counts points, not distance: of 5 points the second gets 0.25
    // wherever it lies.
    points.push_back(PointAt(position, static_cast<float>(i) / (positions.size() - 1)));
  }
  return points;
}

}  // namespace quenzo
