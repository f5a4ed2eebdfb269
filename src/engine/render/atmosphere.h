#pragma once

#include "engine/base/enum_names.h"
#include "engine/base/math.h"
#include "engine/scene/scene.h"

namespace quenzo {

QUENZO_ENUM(FogMode, Linear = 1, Exponential = 2, ExponentialSquared = 3);

// The light that lit shaders get. Ambient light comes from a hemisphere: `ambient` times `skyTint` from above, and
// times `groundTint` from below. The sun shines on whatever no directional Light reaches.
struct Lighting {
  static void Describe(Schema<Lighting>& schema);

  Color ambient{0.62f, 0.62f, 0.62f, 1};
  Color skyTint{0.98f, 1.04f, 1.16f, 1};
  Color groundTint{0.8f, 0.72f, 0.68f, 1};
  Color sunColor{0.56f, 0.51f, 0.42f, 1};
  Vector3 sunDirection{-0.24f, -0.77f, 0.59f};  // The way the light travels.
};

// A gradient behind everything, with the sun of the lighting, blocky clouds and stars.
struct Sky {
  static void Describe(Schema<Sky>& schema);

  bool operator==(const Sky&) const = default;

  Color zenith{0.22f, 0.52f, 0.94f, 1};
  Color horizon{0.76f, 0.89f, 1, 1};
  Color ground{0.62f, 0.76f, 0.88f, 1};
  Color sun{1, 0.97f, 0.82f, 1};  // Alpha 0: no disc.
  Color cloudColor{1, 1, 1, 1};
  int clouds = 22;
  int stars = 0;
};

struct Fog {
  static void Describe(Schema<Fog>& schema);

  bool enabled = true;
  FogMode mode = FogMode::Linear;
  Color color{0.76f, 0.89f, 1, 1};
  float start = 30;
  float end = 160;
  float density = 0.01f;
};

// Gives its scene's light, sky and fog to RenderSettings when it wakes, and takes them away when it is destroyed.
class Atmosphere : public Behaviour {
 public:
  static void Describe(Schema<Atmosphere>& schema);

  // Call it after changing the fields from code.
  void Apply();

  Lighting lighting;
  Sky sky;
  Fog fog{.enabled = false};

 private:
  void Awake() override { Apply(); }
  void OnDestroy() override;
};

}  // namespace quenzo
