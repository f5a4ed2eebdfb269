#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// The HUD's pause button.
class GatedActionButton : public MonoBehaviour {
 public:
  static inline Event<> Pressed;
};

}  // namespace quenzo
