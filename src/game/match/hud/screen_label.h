#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// The HUD's button for the in-match shop.
class ScreenLabel : public MonoBehaviour {
 public:
  static inline Event<> Updated;
};

}  // namespace quenzo
