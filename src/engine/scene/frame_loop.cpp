/*
 * Drives each frame: the clocks advance first, because the fixed steps then catch up with the game
 * clock, and the registered hooks run phase by phase between the behaviours' callbacks and the
 * scheduler's routines. Step passes in a frame length and moves the simulated clock by it, while
 * the public RunFrame measures the length from lastFrameAt. Quit leaves a flag for the caller to
 * poll; Shutdown tells the scripts and listeners itself.
 */
#include "engine/scene/frame_loop.h"

#include <algorithm>
#include <map>

#include "engine/base/clock.h"
#include "engine/base/guard.h"
#include "engine/scene/behaviours.h"
#include "engine/scene/game_object.h"
#include "engine/scene/game_time.h"
#include "engine/scene/lifetime.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scheduler.h"

namespace quenzo {
namespace {

// A longer frame slows the game down rather than make it jump.
constexpr float kLongestGameStep = 1.f / 3;

bool quitRequested = false;
bool shuttingDown = false;
double lastFrameAt = 0;

std::multimap<int, void (*)()>& Hooks(FramePhase phase) {
  // Built on first use, since FrameHook constants in other source files may register before this
  // file's own statics are set up. Hooks of equal order run in the order they registered.
  static std::map<FramePhase, std::multimap<int, void (*)()>> hooks;
  return hooks[phase];
}

void RunPhase(FramePhase phase) {
  for (const auto& [order, work] : Hooks(phase)) {
    Guard(nullptr, "an engine module", work);
  }
  // Behaviours that the hooks added get their Start before the next phase.
  Behaviours::RunStarts();
}

template <class... Args>
void NotifyAll(void (ScriptBehaviour::*message)(Args...), Args... arguments) {
  for (const Ref<ScriptBehaviour>& script : FindObjectsOfType<ScriptBehaviour>()) {
    // An earlier script's handler may have destroyed this one since the list was gathered.
    if (script) Guard(script.Get(), "an application message", [&] { (script.Get()->*message)(arguments...); });
  }
}

}  // namespace

double Time::realtimeAsDouble() {
  return Clock::Seconds();
}

FrameHook::FrameHook(FramePhase phase, void (*work)(), int order) {
  Hooks(phase).emplace(order, work);
}

void FrameLoop::Step(float seconds) {
  if (!Clock::IsSimulated()) Clock::Simulate(Clock::UtcNow());
  Clock::Advance(seconds);
  RunFrame(seconds);
}

void FrameLoop::StepFor(float seconds) {
  // Rounds to whole frames: 0.1 s gives 6, and 0.005 s gives none.
  for (int frames = Mathf::RoundToInt(seconds / kDefaultStep); frames > 0; --frames) {
    Step();
  }
}

void FrameLoop::RunFrame() {
  RunFrame(static_cast<float>(std::max(Clock::Seconds() - lastFrameAt, 0.0)));
}

void FrameLoop::RunFrame(float seconds) {
  AdvanceClocks(seconds);
  SceneManager::AdvanceLoads();
  Behaviours::RunStarts();
  RunPhase(FramePhase::Input);
  RunPhase(FramePhase::Network);
  RunFixedSteps();

  Behaviours::RunUpdates();
  Scheduler::RunDelayedCalls();
  Scheduler::RunRoutines(Scheduler::Moment::Frame);
  Behaviours::RunStarts();
  RunPhase(FramePhase::Navigation);
  RunPhase(FramePhase::Animation);
  RunPhase(FramePhase::Tweens);
  Behaviours::RunLateUpdates();
  Behaviours::RunStarts();

  RunPhase(FramePhase::Layout);
  RunPhase(FramePhase::Draw);
  RunPhase(FramePhase::Audio);
  Scheduler::RunRoutines(Scheduler::Moment::EndOfFrame);
  Lifetime::EndFrame();
  RunPhase(FramePhase::Flush);
}

void FrameLoop::AdvanceClocks(float seconds) {
  lastFrameAt = Clock::Seconds();
  ++Time::frames;
  Time::unscaledDelta = seconds;
  Time::unscaledClock += seconds;
  // The cap comes before the scale: a 0.5 s frame at scale 2 moves the game by 0.667 s, while the
  // unscaled clock takes the full 0.5.
  Time::gameDelta = std::min(seconds, kLongestGameStep) * Time::scale;
  Time::gameClock += Time::gameDelta;
}

void FrameLoop::RunFixedSteps() {
  // What is left over waits for later frames: with a fixedDelta of 0.02, a game clock at 0.05
  // allows two steps from 0 and leaves 0.01. fixedDelta must be above zero for the loop to end.
  while (Time::fixedClock + Time::fixedDelta <= Time::gameClock) {
    Time::fixedClock += Time::fixedDelta;
    Time::inFixedStep = true;
    Behaviours::RunFixedUpdates();
    RunPhase(FramePhase::Physics);
    Scheduler::RunRoutines(Scheduler::Moment::FixedStep);
    Time::inFixedStep = false;
  }
}

void FrameLoop::RunGuiPass(void (*beforeEach)()) {
  Behaviours::RunGui(beforeEach);
}

void FrameLoop::SetPaused(bool paused) {
  NotifyAll(&ScriptBehaviour::OnApplicationPause, paused);
  PauseChanged().Raise(paused);
}

void FrameLoop::SetFocused(bool focused) {
  NotifyAll(&ScriptBehaviour::OnApplicationFocus, focused);
}
void FrameLoop::Quit() {
  quitRequested = true;
}
bool FrameLoop::IsQuitRequested() {
  return quitRequested;
}
bool FrameLoop::IsShuttingDown() {
  return shuttingDown;
}

void FrameLoop::Shutdown() {
  // Set before any message goes out, so handlers already see IsShuttingDown, and a nested or
  // second call does nothing.
  if (std::exchange(shuttingDown, true)) return;
  SetPaused(true);
  NotifyAll(&ScriptBehaviour::OnApplicationQuit);
  Quitting().Raise();
}

Event<bool>& FrameLoop::PauseChanged() {
  static Event<bool> event;
  return event;
}

Event<>& FrameLoop::Quitting() {
  static Event<> event;
  return event;
}

}  // namespace quenzo
