#include "game/menus/pause/pause_toggle.h"

#include "engine/base/unbuilt.h"

namespace quenzo {

bool PauseToggle::get_IsPaused() const {
  Unbuilt();
  return {};
}

void PauseToggle::set_IsPaused(bool) {
  Unbuilt();
}

}  // namespace quenzo
