#pragma once

#include <functional>
#include <memory>

#include "engine/scene/script_behaviour.h"

// The started routines and delayed calls of all scripts. Internal to the scene core.

namespace quenzo {

struct RunningRoutine {
  Ref<ScriptBehaviour> owner;
  MethodKey name;
  Routine routine;
  int lastStepFrame = -1;
  bool stepping = false;
  bool stopped = false;

  // Runs the routine's destructors now or, from inside its own step, when that step suspends.
  void Stop();
  void Step();
};

struct DelayedCall {
  Ref<ScriptBehaviour> owner;
  MethodKey name;
  std::function<void()> action;
  double due = 0;
  float period = 0;  // 0 for a single call.
  int scheduledFrame = 0;
  bool cancelled = false;
};

class Scheduler {
 public:
  enum class Moment { Frame, FixedStep, EndOfFrame };

  static void Add(std::shared_ptr<RunningRoutine> routine);
  static void Add(std::shared_ptr<DelayedCall> call);
  static void RunRoutines(Moment moment);
  static void RunDelayedCalls();

  // Of those still to run; for watching memory over a long run.
  static int RoutineCount();
  static int DelayedCallCount();
};

}  // namespace quenzo
