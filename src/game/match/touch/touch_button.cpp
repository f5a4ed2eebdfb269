#include "game/match/touch/touch_button.h"

#include "engine/base/unbuilt.h"

namespace quenzo {

void TouchButton::SetActiveState(bool) {
  Unbuilt();
}

}  // namespace quenzo
