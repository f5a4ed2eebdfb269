/*
 * Starts a script's routines and delayed calls and ends them again, by method or all at once.
 * Track gives the scheduler the owning pointer and keeps a weak one here, so a record that the
 * scheduler has dropped simply fails to lock. Cancelling a delayed call only marks its record; the
 * scheduler removes it in a later pass.
 */
#include "engine/scene/script_behaviour.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/game_time.h"
#include "engine/scene/scheduler.h"

namespace quenzo {
namespace {

// A snapshot, since stopping one routine runs destructors that may start or stop others.
template <class T>
std::vector<std::shared_ptr<T>> LockAll(const std::vector<std::weak_ptr<T>>& list) {
  std::vector<std::shared_ptr<T>> locked;
  for (const auto& item : list) {
    if (auto alive = item.lock()) locked.push_back(std::move(alive));
  }
  return locked;
}

template <class T>
void Track(std::vector<std::weak_ptr<T>>& list, const std::shared_ptr<T>& item) {
  // Records that are gone are cleared at each addition; otherwise the list of a script that keeps
  // starting routines would grow without end.
  std::erase_if(list, [](const auto& other) { return other.expired(); });
  list.push_back(item);
  Scheduler::Add(item);
}

}  // namespace

Coroutine ScriptBehaviour::StartCoroutine(Routine routine, MethodKey name) {
  if (IsDestroyed() || !gameObject() || !gameObject()->activeInHierarchy()) {
    Log::Warning("A routine of {} was not started: '{}' is inactive", TypeName(typeid(*this)), Path());
    return {};
  }
  const auto running = std::make_shared<RunningRoutine>(this, name, std::move(routine));
  // Tracked before its first step, so that a StopAllCoroutines from within that step finds it too.
  Track(ownRoutines, running);
  running->Step();
  return Coroutine(running);
}

void ScriptBehaviour::RefuseMethodOfAnotherClass() const {
  Log::Error("A delayed call or routine of a method of another class was refused on {} '{}'", TypeName(typeid(*this)),
             Path());
}

void ScriptBehaviour::StopCoroutineNamed(MethodKey method) {
  for (const auto& running : LockAll(ownRoutines)) {
    if (running->name == method) running->Stop();
  }
}

void ScriptBehaviour::StopAllCoroutines() {
  for (const auto& running : LockAll(ownRoutines)) {
    running->Stop();
  }
}

void ScriptBehaviour::Schedule(std::function<void()> action, MethodKey name, float delay, float period) {
  const double due = Time::timeAsDouble() + delay;
  // The frame number keeps the scheduler from running the call in the frame that scheduled it,
  // even with a delay of 0.
  Track(ownDelayedCalls, std::make_shared<DelayedCall>(this, name, std::move(action), due, period, Time::frameCount()));
}

void ScriptBehaviour::CancelInvoke() {
  for (const auto& call : LockAll(ownDelayedCalls)) {
    call->cancelled = true;
  }
}

void ScriptBehaviour::CancelInvokeNamed(MethodKey method) {
  for (const auto& call : LockAll(ownDelayedCalls)) {
    if (call->name == method) call->cancelled = true;
  }
}

// A single call is marked cancelled just before its action runs, so from inside that action it no
// longer counts; a repeating one still does.
bool ScriptBehaviour::IsInvoking() const {
  return std::ranges::any_of(LockAll(ownDelayedCalls), [](const auto& call) { return !call->cancelled; });
}

bool ScriptBehaviour::IsInvokingNamed(MethodKey method) const {
  return std::ranges::any_of(LockAll(ownDelayedCalls),
                             [&](const auto& call) { return !call->cancelled && call->name == method; });
}

void detail::StartRoutineOn(Object& script, Routine routine, MethodKey name) {
  // Throws std::bad_cast if the object is not a ScriptBehaviour.
  dynamic_cast<ScriptBehaviour&>(script).StartCoroutine(std::move(routine), name);
}

}  // namespace quenzo
