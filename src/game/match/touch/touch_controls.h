#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// Turns touches into the local player's actions.
class TouchControls : public MonoBehaviour {
 public:
  static inline Ref<TouchControls> Instance;

  bool selectorPanelOpen = false;
};

}  // namespace quenzo
