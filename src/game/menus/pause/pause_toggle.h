#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// Whether the pause menu is open.
class PauseToggle : public MonoBehaviour {
 public:
  static inline Ref<PauseToggle> instance;
  bool get_IsPaused() const;
  void set_IsPaused(bool paused);
};

}  // namespace quenzo
