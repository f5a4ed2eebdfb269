#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// Sends a player's pose, or moves its copy.
class PlayerStateSync : public MonoBehaviour {
 public:
  bool hidden = false;
};

}  // namespace quenzo
