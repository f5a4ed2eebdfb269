/*
 * Combines a stopwatch that adds up its runs with totals counted from construction, which `Stop`
 * takes.
 */
#include "game/core/timing/timing_scope.h"

#include "engine/base/clock.h"
#include "engine/scene/game_time.h"

namespace quenzo {

TimingScope::TimingScope(std::string name)
    : name(std::move(name)), startFrame(Time::frameCount()), startTime(Time::realtimeSinceStartup()) {}

void TimingScope::Start() {
  // A second Start during a run keeps the first starting point.
  if (!runningSince) runningSince = Clock::Seconds();
}

void TimingScope::Stop() {
  // Must come before the reset, which would lose the current run.
  stopwatch = get_Elapsed();
  runningSince.reset();
  elapsedFrames = Time::frameCount() - startFrame;
  elapsedSeconds = Time::realtimeSinceStartup() - startTime;
}

TimeSpan TimingScope::get_Elapsed() const {
  return runningSince ? stopwatch + TimeSpan::FromSeconds(Clock::Seconds() - *runningSince) : stopwatch;
}

}  // namespace quenzo
