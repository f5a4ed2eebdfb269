#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// The screen where a mode, a map and a room are chosen.
class ConnectScreenController : public MonoBehaviour {
 public:
  static int PickRandomMapId();
};

}  // namespace quenzo
