#pragma once

#include "engine/render/atmosphere.h"
#include "engine/scene/scene.h"

namespace quenzo {

// One set of values for the scene's fog.
struct FogSettings {
  static void Describe(Schema<FogSettings>& schema);

  FogSettings& Capture();
  void Apply() const;

  bool fog = false;
  FogMode fogMode{};
  Color fogColor;
  float fogStartDistance = 0;
  float fogEndDistance = 0;
};

}  // namespace quenzo
