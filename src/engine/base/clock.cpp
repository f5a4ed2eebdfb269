/*
 * Answers from the machine's clocks or from a simulated count of seconds, depending on one flag.
 * The simulated date is an offset plus that same count, so Advance moves both together. The shared
 * state is atomic, as threads may read it while another changes it.
 */
#include "engine/base/clock.h"

#include <atomic>
#include <chrono>
#include <ctime>

#include "engine/base/errors.h"

namespace quenzo {
namespace {

using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, TimeSpan::TicksPerSecond>>;

std::atomic<bool> simulated = false;
std::atomic<double> simulatedSeconds = 0;
std::atomic<std::int64_t> utcTicksAtZero = 0;

std::int64_t SimulatedTicks() {
  return TimeSpan::FromSeconds(simulatedSeconds).Ticks();
}

}  // namespace

double Clock::Seconds() {
  if (simulated) return simulatedSeconds;
  // Set by the first call that follows the machine, and kept from then on, even after a
  // simulation.
  static const auto start = std::chrono::steady_clock::now();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

DateTime Clock::UtcNow() {
  if (simulated) return DateTime(utcTicksAtZero + SimulatedTicks(), DateTimeKind::Utc);
  const auto sinceEpoch = std::chrono::duration_cast<Ticks>(std::chrono::system_clock::now().time_since_epoch());
  return DateTime::UnixEpoch + TimeSpan(sinceEpoch.count());
}

void Clock::Simulate(DateTime utcStart) {
  // Subtracts what has already passed, so the date becomes utcStart while Seconds stays put: 10
  // seconds in, noon is stored as 11:59:50. The offset is stored before the flag, so a thread that
  // sees the flag set finds the offset ready.
  utcTicksAtZero = utcStart.Ticks() - SimulatedTicks();
  simulated = true;
}

bool Clock::IsSimulated() {
  return simulated;
}

void Clock::FollowMachine() {
  simulated = false;
  simulatedSeconds = 0;
  utcTicksAtZero = 0;
}

void Clock::Advance(double seconds) {
  if (!simulated) throw InvalidOperation("only a simulated clock can be advanced");
  simulatedSeconds += seconds;
}

double Clock::ThreadMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1000 + static_cast<double>(now.tv_nsec) / 1e6;
}

}  // namespace quenzo
