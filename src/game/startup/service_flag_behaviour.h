#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// Holds the behaviour that shows the balance while something is being bought, so that any screen can switch it off.
class ServiceFlagBehaviour {
 public:
  // May be empty.
  static inline Ref<Behaviour> instance;

  // Disables it.
  static void SetEnabledState() {
    if (instance) instance->set_enabled(false);
  }
};

}  // namespace quenzo
