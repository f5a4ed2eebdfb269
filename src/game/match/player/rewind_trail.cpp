/*
 * Fills a ring of spots, one per interval at most; clearing resets the indices and the clock, not
 * the spots.
 */
#include "game/match/player/rewind_trail.h"

namespace quenzo {

void RewindTrail::Record(const Spot& spot, float now) {
  if (nextTime >= now) return;
  spots[next] = spot;
  next = (next + 1) % kLength;
  if (next == 0) full = true;
  nextTime = now + kSampleInterval;
}

void RewindTrail::Clear() {
  full = false;
  next = 0;
  nextTime = 0;
}

}  // namespace quenzo
