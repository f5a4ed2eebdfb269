#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// A button that raises a static event; the HUD's opens the score table.
class EventButton : public MonoBehaviour {
 public:
  static inline Event<> Clicked;
};

}  // namespace quenzo
