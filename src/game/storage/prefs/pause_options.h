#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// What happens when the in-match shop opens.
class PauseOptions {
 public:
  static inline bool overlayOnPause = false;
};

}  // namespace quenzo
