#pragma once

#include <vector>

#include "engine/render/atmosphere.h"
#include "engine/render/light.h"

namespace quenzo {

// The light on one object, laid out as the shader's `uLighting`.
struct LightRig {
  static LightRig From(const Lighting& lighting);

  Vector4 skyAmbient;
  Vector4 groundAmbient;
  Vector4 sunColor;
  Vector4 toSun;
  Vector4 lampColor;              // w: 1 / range squared, or 0 for a directional lamp.
  Vector4 lampPlace{0, 1, 0, 0};  // A position with w = 1, or the way to a directional lamp with w = 0.
};

// Chooses, among the lights of one camera's picture, those that shine on each object.
class SceneLights {
 public:
  SceneLights(const Lighting& lighting, std::vector<Ref<Light>> lights);

  LightRig RigAt(Vector3 position, int layer) const;

 private:
  LightRig unlamped_;
  std::vector<Ref<Light>> lights_;
};

}  // namespace quenzo
