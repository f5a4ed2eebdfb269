#pragma once

namespace quenzo {

// One frame of the HUD's blinkers. While asked, the lit phase flips every interval, the first flip coming one
// interval after the ask; once the ask ends, a lit phase goes out at once. A change of the ask restarts the timer.
// Returns true when the phase changed, so that the caller repaints.
inline bool StepBlink(bool asked, bool& lastAsked, float& timer, float interval, float deltaTime, bool& lit) {
  if (asked != lastAsked) timer = interval;
  lastAsked = asked;
  if (asked) {
    timer -= deltaTime;
    if (timer >= 0) return false;
    timer = interval;
    lit = !lit;
    return true;
  }
  if (!lit) return false;
  lit = false;
  return true;
}

}  // namespace quenzo
