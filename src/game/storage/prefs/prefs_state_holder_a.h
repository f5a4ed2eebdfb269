#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// Remembers that the top league has just been reached.
class PrefsStateHolderA {
 public:
  static void Set(bool value);
};

}  // namespace quenzo
