#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// The clock of an online match.
class NetworkTimeSync : public MonoBehaviour {
 public:
  static inline Ref<NetworkTimeSync> instance;
  double timeLeft = 0;  // Seconds.
};

}  // namespace quenzo
