#pragma once

#include "engine/scene/routine.h"

namespace quenzo {

// Tells the server this client's store and version, and learns whether the store has a newer one.
class StoreCheckIn {
 public:
  static Routine Run(int storeKind);
};

}  // namespace quenzo
