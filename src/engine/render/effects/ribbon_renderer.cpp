/*
 * Turns the points that a subclass supplies through Points into one strip and one batch, asking
 * for them afresh for each box and each submission, while PointAt blends their width and colour.
 */
#include "engine/render/effects/ribbon_renderer.h"

namespace quenzo {

void RibbonRenderer::Describe(Schema<RibbonRenderer>& schema) {
  schema.Extends<Renderer>()
      .Field("startWidth", &RibbonRenderer::startWidth)
      .Field("endWidth", &RibbonRenderer::endWidth)
      .Field("startColor", &RibbonRenderer::startColor)
      .Field("endColor", &RibbonRenderer::endColor);
}

void RibbonRenderer::SetWidth(float start, float end) {
  startWidth = start;
  endWidth = end;
}

void RibbonRenderer::SetColors(Color start, Color end) {
  startColor = start;
  endColor = end;
}

Bounds RibbonRenderer::bounds() const {
  const std::vector<RibbonPoint> points = Points();
  // RibbonBounds needs a point, so a ribbon without any gets an empty box at the object.
  if (points.empty()) return {transform()->position(), Vector3::zero};
  return RibbonBounds(points, std::max(startWidth, endWidth));
}

void RibbonRenderer::Submit(const Camera& camera, DrawList& list) {
  // The mesh outlives the call, so without this the strips of earlier submissions would pile up in
  // it.
  mesh_.Clear();
  AddRibbon(mesh_, Points(), camera);
  list.Add(MakeBatch(mesh_));
}

RibbonPoint RibbonRenderer::PointAt(Vector3 position, float progress) const {
  return {position, Mathf::Lerp(startWidth, endWidth, progress), Color::Lerp(startColor, endColor, progress)};
}

Ref<Material> RibbonRenderer::DefaultMaterial() const {
  return Material::Plain(shaders::kUnlitTransparent);
}

}  // namespace quenzo
