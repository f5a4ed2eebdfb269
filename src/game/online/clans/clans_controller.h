#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// The clans screen.
class ClansController : public MonoBehaviour {
 public:
  static inline bool invitePanelOpen = false;
  static inline bool profileShown = false;
};

}  // namespace quenzo
