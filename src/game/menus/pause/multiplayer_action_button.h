#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// A button that opens the score table.
class MultiplayerActionButton : public MonoBehaviour {
 public:
  static inline Event<> Pressed;
};

}  // namespace quenzo
