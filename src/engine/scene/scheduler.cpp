#include "engine/scene/scheduler.h"

#include <algorithm>

#include "engine/base/guard.h"
#include "engine/scene/game_time.h"

namespace quenzo {
namespace {

// Frame lengths are floats, so a wait of exactly so many frames may miss its mark by a rounding error.
constexpr double kTolerance = 1e-5;

// Never destroyed: at exit no routine's clean-up should run against statics that are already gone.
auto& Routines() {
  static auto& routines = *new std::vector<std::shared_ptr<RunningRoutine>>;
  return routines;
}

// Whether a routine has stopped since the list was last swept of the stopped ones: a pass in which none did is spared
// the sweep, which would visit every routine a second time.
bool routineStopped = false;

auto& DelayedCalls() {
  static auto& calls = *new std::vector<std::shared_ptr<DelayedCall>>;
  return calls;
}

bool ConditionHolds(RunningRoutine& running, const Wait& wait) {
  bool holds = false;
  running.stepping = true;
  const bool sound = Guard(running.owner.Get(), "a routine's condition", [&] { holds = wait.condition(); });
  running.stepping = false;
  if (!sound || running.stopped) running.Stop();
  return holds && !running.stopped;
}

bool IsDue(RunningRoutine& running, Scheduler::Moment moment) {
  const Wait& wait = running.routine.Waiting();
  if (moment == Scheduler::Moment::FixedStep) return wait.kind == Wait::Kind::FixedUpdate;
  if (moment == Scheduler::Moment::EndOfFrame) return wait.kind == Wait::Kind::EndOfFrame;
  if (running.lastStepFrame == Time::frameCount()) return false;
  switch (wait.kind) {
    case Wait::Kind::Frame:
      return true;
    case Wait::Kind::GameTime:
      return Time::timeAsDouble() + kTolerance >= wait.until;
    case Wait::Kind::RealTime:
      return Time::realtimeAsDouble() + kTolerance >= wait.until;
    case Wait::Kind::Condition:
      return ConditionHolds(running, wait);
    default:
      return false;
  }
}

}  // namespace

void RunningRoutine::Stop() {
  stopped = true;
  routineStopped = true;
  if (!stepping) routine = Routine();
}

void RunningRoutine::Step() {
  bool goesOn = false;
  lastStepFrame = Time::frameCount();
  stepping = true;
  Guard(owner.Get(), "a routine", [&] { goesOn = routine.MoveNext(); });
  stepping = false;
  if (!goesOn || stopped) Stop();
}

bool Coroutine::isDone() const {
  const auto routine = running.lock();
  return !routine || routine->stopped;
}

void Coroutine::Stop() const {
  if (const auto routine = running.lock()) routine->Stop();
}

void Scheduler::Add(std::shared_ptr<RunningRoutine> routine) {
  Routines().push_back(std::move(routine));
}
void Scheduler::Add(std::shared_ptr<DelayedCall> call) {
  DelayedCalls().push_back(std::move(call));
}

void Scheduler::RunRoutines(Moment moment) {
  auto& routines = Routines();
  // Routines started during the pass have had their first step.
  const size_t count = routines.size();
  for (size_t i = 0; i < count; ++i) {
    RunningRoutine& running = *routines[i];
    if (!running.stopped && IsDue(running, moment)) running.Step();
  }
  if (!std::exchange(routineStopped, false)) return;
  std::erase_if(routines, [](const auto& running) { return running->stopped; });
}

void Scheduler::RunDelayedCalls() {
  auto& calls = DelayedCalls();
  std::erase_if(calls, [](const auto& call) { return call->cancelled || !call->owner; });

  const double now = Time::timeAsDouble();
  std::vector<std::shared_ptr<DelayedCall>> due;
  std::ranges::copy_if(calls, std::back_inserter(due), [&](const auto& call) {
    return call->due <= now + kTolerance && call->scheduledFrame != Time::frameCount();
  });
  std::ranges::stable_sort(due, {}, &DelayedCall::due);

  for (const auto& call : due) {
    if (call->cancelled || !call->owner) continue;
    call->cancelled = call->period <= 0;
    call->due = std::max(call->due + call->period, now);
    Guard(call->owner.Get(), "a delayed call", call->action);
  }
}

int Scheduler::RoutineCount() {
  return static_cast<int>(std::ranges::count_if(Routines(), [](const auto& running) { return !running->stopped; }));
}

int Scheduler::DelayedCallCount() {
  return static_cast<int>(
      std::ranges::count_if(DelayedCalls(), [](const auto& call) { return !call->cancelled && call->owner; }));
}

}  // namespace quenzo
