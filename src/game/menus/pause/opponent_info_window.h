#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// Shows the killer while the player waits to respawn.
class OpponentInfoWindow : public MonoBehaviour {
 public:
  static Ref<OpponentInfoWindow> get_Current();
  void CloseAndRespawn();
};

}  // namespace quenzo
