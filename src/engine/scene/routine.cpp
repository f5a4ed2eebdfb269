/*
 * Steps coroutines and the routines nested inside them. MoveNext first steps an awaited child
 * through StepChild, and resumes the routine itself only once that child has ended. The
 * await_transform overloads record what is waited for and decide whether to suspend at all;
 * honouring a wait between steps is left to the caller of MoveNext.
 */
#include "engine/scene/routine.h"

#include "engine/scene/game_time.h"

namespace quenzo {

Wait NextFrame() {
  return {};
}
Wait WaitForEndOfFrame() {
  return {.kind = Wait::Kind::EndOfFrame};
}
Wait WaitForFixedUpdate() {
  return {.kind = Wait::Kind::FixedUpdate};
}
Wait WaitForSeconds(float seconds) {
  // The deadline is absolute and fixed by this call: 2.5 seconds asked for at game time 10 gives
  // 12.5.
  return {.kind = Wait::Kind::GameTime, .until = Time::timeAsDouble() + seconds};
}

Wait WaitForSecondsRealtime(float seconds) {
  return {.kind = Wait::Kind::RealTime, .until = Time::realtimeAsDouble() + seconds};
}

Wait WaitUntil(std::function<bool()> condition) {
  return {.kind = Wait::Kind::Condition, .condition = std::move(condition)};
}

Wait WaitWhile(std::function<bool()> condition) {
  return WaitUntil([condition = std::move(condition)] { return !condition(); });
}

Routine::~Routine() {
  // Destroying the frame also destroys its promise, and with it a child that is still suspended.
  if (handle) handle.destroy();
}

bool Routine::MoveNext() {
  if (!handle || handle.done()) return false;
  // The routine may move or reassign this very wrapper.
  const Handle running = handle;
  promise_type& promise = running.promise();
  // When the child has just ended, control falls through, so the awaiting routine goes on in the
  // same step.
  if (promise.StepChild()) return true;
  running.resume();
  if (!running.done()) return true;
  if (promise.failure) std::rethrow_exception(std::exchange(promise.failure, nullptr));
  return false;
}

void Routine::RunToEnd() {
  while (MoveNext()) {
  }
}

float Routine::Current() const {
  return handle ? handle.promise().value : 0;
}

const Wait& Routine::Waiting() const {
  const promise_type& promise = handle.promise();
  return promise.child.handle ? promise.child.Waiting() : promise.wait;
}

// Answers whether the awaited routine goes on. What it threw is kept for the co_await to rethrow.
bool Routine::promise_type::StepChild() {
  if (!child.handle) return false;
  try {
    if (child.MoveNext()) {
      value = child.Current();
      return true;
    }
  } catch (...) {
    failure = std::current_exception();
  }
  // Frees the child's frame, and makes Waiting report this routine's own wait again.
  child = Routine();
  return false;
}

void Routine::promise_type::Suspension::await_resume() const {
  if (promise.failure) std::rethrow_exception(std::exchange(promise.failure, nullptr));
}

Routine::promise_type::Suspension Routine::promise_type::yield_value(float yielded) {
  value = yielded;
  return await_transform(NextFrame());
}

Routine::promise_type::Suspension Routine::promise_type::await_transform(Wait next) {
  wait = std::move(next);
  return {*this, wait.kind == Wait::Kind::Condition && wait.condition()};
}

Routine::promise_type::Suspension Routine::promise_type::await_transform(Routine nested) {
  child = std::move(nested);
  // Runs the child at once to its first suspension. If it ends or throws before that, the awaiting
  // routine does not suspend.
  return {*this, !StepChild()};
}

}  // namespace quenzo
