#pragma once

#include <vector>

#include "engine/render/effects/ribbon.h"
#include "engine/render/renderer.h"

namespace quenzo {

// What lines and trails share: a strip facing the camera, whose width and colour change from its start to its end.
class RibbonRenderer : public Renderer {
 public:
  static void Describe(Schema<RibbonRenderer>& schema);

  void SetWidth(float start, float end);
  void SetColors(Color start, Color end);

  Bounds bounds() const override;
  void Submit(const Camera& camera, DrawList& list) override;

  float startWidth = 0.1f;  // In world units.
  float endWidth = 0.1f;
  Color startColor = Color::white;
  Color endColor = Color::white;

 protected:
  // A point in world space that lies `progress` of the way from start to end.
  RibbonPoint PointAt(Vector3 position, float progress) const;

 private:
  virtual std::vector<RibbonPoint> Points() const = 0;
  Ref<Material> DefaultMaterial() const override;

  DynamicMesh mesh_;
};

}  // namespace quenzo
