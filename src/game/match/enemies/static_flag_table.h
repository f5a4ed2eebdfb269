#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// The campaign level being played.
class StaticFlagTable {
 public:
  static int GetValue();
};

}  // namespace quenzo
