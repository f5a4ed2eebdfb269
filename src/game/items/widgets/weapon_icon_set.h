#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// Names the crosshair of a weapon.
class WeaponIconSet : public MonoBehaviour {
 public:
  static void Describe(Schema<WeaponIconSet>& schema);

  int iconSetId = 0;
};

}  // namespace quenzo
