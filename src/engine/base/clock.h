// The one source of time for the process: the machine's, or a simulated one that moves only when told to.
// Any thread may use it.
#pragma once

#include "engine/base/date_time.h"

namespace quenzo {

class Clock {
 public:
  // Monotonic; counted from the first use.
  static double Seconds();
  static DateTime UtcNow();

  // Stops following the machine, with `Seconds` at 0. Called again, it sets only the date, as a player might.
  static void Simulate(DateTime utcStart);
  static bool IsSimulated();
  // Follows the machine again, as the process did before `Simulate`; the next `Simulate` starts at 0 again.
  static void FollowMachine();
  // Throws InvalidOperation unless the clock is simulated.
  static void Advance(double seconds);

  // The processor time that the calling thread has used, in milliseconds, simulated or not: what a frame's work
  // costs, leaving out the time that the thread waited for a core.
  static double ThreadMilliseconds();
};

}  // namespace quenzo
