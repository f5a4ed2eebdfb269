// The quads that widgets and text are drawn with, in their own flat space.
#pragma once

#include <vector>

#include "engine/base/math.h"

namespace quenzo {

class DynamicMesh;

// An upright textured rectangle whose colour may change from bottom to top.
struct UIQuad {
  Rect place;
  Rect uv;
  Color bottom = Color::white;
  Color top = Color::white;
};

struct UIPoint {
  Vector2 position;
  Vector2 uv;
  Color color;
};

// Four points for each quad: bottom-left, top-left, top-right, bottom-right.
class UIGeometry {
 public:
  void Add(const UIQuad& quad);
  void AddTriangle(const UIPoint& a, const UIPoint& b, const UIPoint& c);
  void Clear() { points_.clear(); }
  const std::vector<UIPoint>& points() const { return points_; }

  void AppendTo(DynamicMesh& mesh, Color tint = Color::white) const;

 private:
  std::vector<UIPoint> points_;
};

}  // namespace quenzo
