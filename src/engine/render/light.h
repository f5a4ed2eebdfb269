#pragma once

#include <vector>

#include "engine/base/enum_names.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene.h"

namespace quenzo {

QUENZO_ENUM(LightType, Directional = 1, Point = 2);

// Shines on the lit materials of the layers in its mask. An object gets the brightest directional light (or else the
// scene's sun) and the strongest of the others. A directional light shines along its object's forward axis.
class Light : public Behaviour {
 public:
  static void Describe(Schema<Light>& schema);

  // The enabled lights of active objects.
  static const std::vector<Ref<Light>>& Active();

  LightType type = LightType::Directional;
  Color color{1, 1, 1, 1};
  float intensity = 0.6f;
  float range = 10;
  LayerMask cullingMask = -1;

 private:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace quenzo
