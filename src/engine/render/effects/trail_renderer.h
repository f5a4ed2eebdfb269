#pragma once

#include <deque>

#include "engine/render/effects/ribbon_renderer.h"

namespace quenzo {

// The streak that a moving object leaves. Its start is at the object. Switching it off wipes it.
class TrailRenderer : public RibbonRenderer {
 public:
  static void Describe(Schema<TrailRenderer>& schema);

  void Clear() { marks_.clear(); }

  float time = 0.5f;  // Seconds that a piece of it lasts.
  float minVertexDistance = 0.1f;

 private:
  struct Mark {
    Vector3 position;
    float madeAt;
  };

  void LateUpdate() override;
  void OnDisable() override;
  std::vector<RibbonPoint> Points() const override;

  std::deque<Mark> marks_;  // The newest first.
};

}  // namespace quenzo
