/*
 * Moves an offset up and back down, one fixed update at a time.
 */
#include "game/scene/timing/value_ramp.h"

namespace quenzo {

Routine ValueRamp::Cycle() {
  co_await Ramp(0, amount);
  co_await Ramp(amount, 0);
  offset = 0;
}

Routine ValueRamp::Ramp(float from, float to) {
  // A zero duration skips the loop, and with it the division.
  for (float elapsed = 0; elapsed < duration; elapsed += Time::deltaTime()) {
    offset = Mathf::Lerp(from, to, elapsed / duration);
    co_await WaitForFixedUpdate();
  }
}

}  // namespace quenzo
