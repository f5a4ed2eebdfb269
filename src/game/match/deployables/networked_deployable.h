#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// A turret or other device that a player has put down.
class NetworkedDeployable : public MonoBehaviour {
 public:
  void SendOwnerViewId(int viewId);
  bool acceptsEffects = true;
};

}  // namespace quenzo
