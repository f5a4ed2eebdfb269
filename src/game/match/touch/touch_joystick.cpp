#include "game/match/touch/touch_joystick.h"

#include "engine/base/unbuilt.h"

namespace quenzo {

void TouchJoystick::SetEnabled(bool) {
  Unbuilt();
}

}  // namespace quenzo
