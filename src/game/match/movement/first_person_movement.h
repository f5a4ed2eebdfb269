#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// Walks, jumps and flies the local player.
class FirstPersonMovement : public MonoBehaviour {
 public:
  float gravityMultiplier = 1;
};

}  // namespace quenzo
