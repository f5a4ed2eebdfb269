#pragma once

#include <cmath>

#include "engine/scene/routine.h"

namespace quenzo {

// A wait that goes on while the game is paused. A negative length counts as its size.
inline Wait RealtimeWait(float seconds) {
  return WaitForSecondsRealtime(std::abs(seconds));
}

}  // namespace quenzo
