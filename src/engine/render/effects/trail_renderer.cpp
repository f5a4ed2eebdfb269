/*
 * Drops timed marks behind a moving object and joins them, from the object back to the oldest,
 * into the points of a ribbon.
 */
#include "engine/render/effects/trail_renderer.h"

namespace quenzo {

QUENZO_REGISTER(TrailRenderer);

void TrailRenderer::Describe(Schema<TrailRenderer>& schema) {
  schema.Extends<RibbonRenderer>()
      .Field("time", &TrailRenderer::time)
      .Field("minVertexDistance", &TrailRenderer::minVertexDistance);
}

void TrailRenderer::LateUpdate() {
  // The oldest mark is at the back, so the loop can stop at the first that is still young.
  while (!marks_.empty() && Time::time() - marks_.back().madeAt >= time) {
    marks_.pop_back();
  }
  const Vector3 position = transform()->position();
  if (marks_.empty() || Vector3::Distance(marks_.front().position, position) > minVertexDistance) {
    marks_.push_front({position, Time::time()});
  }
}

void TrailRenderer::OnDisable() {
  RibbonRenderer::OnDisable();
  Clear();
}

std::vector<RibbonPoint> TrailRenderer::Points() const {
  std::vector<RibbonPoint> points{PointAt(transform()->position(), 0)};
  for (const Mark& mark : marks_) {
    // A mark just made lies where the object stands and would add a segment of no length.
    if (mark.position == points.back().position) continue;
    points.push_back(PointAt(mark.position, Mathf::InverseLerp(0, time, Time::time() - mark.madeAt)));
  }
  return points;
}

}  // namespace quenzo
