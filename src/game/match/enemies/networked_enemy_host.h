#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// Runs the creatures of a co-op match.
class NetworkedEnemyHost : public MonoBehaviour {
 public:
  static inline Ref<NetworkedEnemyHost> instance;
  void PickLeadingPlayer();
  // Players are present, and the host sends creatures.
  bool IsRunning() const { return running; }

 private:
  bool running = false;
};

}  // namespace quenzo
