#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// Hands out projectiles.
class ProjectilePool : public MonoBehaviour {
 public:
  static Ref<GameObject> Get();
};

}  // namespace quenzo
