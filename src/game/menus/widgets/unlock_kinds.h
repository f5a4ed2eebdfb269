#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// The sticker packs that the player has unlocked.
class UnlockKinds {
 public:
  static inline Event<> Changed;
  static bool AnyUnlocked();
};

}  // namespace quenzo
