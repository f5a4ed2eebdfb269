#pragma once

#include "engine/render/effects/ribbon_renderer.h"

namespace quenzo {

// A line through a list of points: a beam, a rope, the outline of a zone.
class LineRenderer : public RibbonRenderer {
 public:
  static void Describe(Schema<LineRenderer>& schema);

  void SetVertexCount(int count);
  // Throws OutOfRange beyond the vertex count.
  void SetPosition(int index, Vector3 position);

  std::vector<Vector3> positions{Vector3::zero, Vector3::forward};
  bool useWorldSpace = true;

 private:
  std::vector<RibbonPoint> Points() const override;
};

}  // namespace quenzo
