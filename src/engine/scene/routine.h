#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/base/ref.h"

namespace quenzo {

// What a suspended routine waits for. Every wait lasts at least until the routine's next step.
struct Wait {
  enum class Kind { Frame, EndOfFrame, FixedUpdate, GameTime, RealTime, Condition };

  Kind kind = Kind::Frame;
  double until = 0;
  std::function<bool()> condition;
};

Wait NextFrame();
Wait WaitForEndOfFrame();
Wait WaitForFixedUpdate();
Wait WaitForSeconds(float seconds);
Wait WaitForSecondsRealtime(float seconds);

// These two test at once, and do not suspend when there is nothing to wait for.
Wait WaitUntil(std::function<bool()> condition);
Wait WaitWhile(std::function<bool()> condition);

// The return type of a coroutine that is stepped once a frame. Nothing runs until it is started on a behaviour, awaited
// by another routine or stepped by hand. Inside one:
//
//   co_await NextFrame();          or any other Wait
//   co_await Other();              runs that routine to its end, as a part of this one; its exceptions arrive here
//   co_await request;              anything with isDone() or IsCompleted(), by value or behind a pointer
//   co_yield 0.5f;                 reports progress, and waits a frame
//
// Take parameters by value. A routine that is a method keeps its object's memory readable, even when it runs on
// another behaviour and its own has been destroyed; so does one of a class with enable_shared_from_this.
class [[nodiscard]] Routine {
 public:
  class promise_type;

  Routine() = default;
  Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, nullptr)) {}
  Routine& operator=(Routine other) noexcept {
    std::swap(handle, other.handle);
    return *this;
  }
  ~Routine();

  // Runs to the next suspension, whatever was being waited for. Answers false at the end; rethrows what escaped.
  bool MoveNext();

  // Steps until the end, ignoring every wait.
  void RunToEnd();

  // The value last yielded.
  float Current() const;

  // What it is waiting for; only meaningful after MoveNext answered true.
  const Wait& Waiting() const;

 private:
  using Handle = std::coroutine_handle<promise_type>;

  explicit Routine(Handle started) : handle(started) {}

  Handle handle;
};

class Routine::promise_type {
 public:
  promise_type() = default;

  template <class Self, class... Rest>
  explicit promise_type(Self& self, Rest&...) : pin(PinOf(self)) {
    if constexpr (requires { self.weak_from_this().lock(); }) sharedSelf = self.weak_from_this().lock();
  }

  Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
  std::suspend_always initial_suspend() noexcept { return {}; }
  std::suspend_always final_suspend() noexcept { return {}; }
  void return_void() {}
  void unhandled_exception() { failure = std::current_exception(); }

  struct Suspension {
    promise_type& promise;
    bool skip;

    bool await_ready() const noexcept { return skip; }
    void await_suspend(std::coroutine_handle<>) const noexcept {}
    void await_resume() const;
  };

  Suspension yield_value(float value);
  Suspension await_transform(Wait next);
  Suspension await_transform(Routine nested);

  template <class Operation>
  Suspension await_transform(Operation operation) {
    return await_transform(WaitUntil([operation = std::move(operation)]() mutable {
      if constexpr (requires { operation.isDone(); }) {
        return operation.isDone();
      } else if constexpr (requires { operation.IsCompleted(); }) {
        return operation.IsCompleted();
      } else if constexpr (requires { operation->IsCompleted(); }) {
        return !operation || operation->IsCompleted();
      } else {
        return !operation || operation->isDone();
      }
    }));
  }

 private:
  friend class Routine;

  template <class Self>
  static ObjectPin PinOf([[maybe_unused]] Self& self) {
    if constexpr (std::is_convertible_v<Self*, const Object*>) {
      return ObjectPin(self);
    } else {
      return ObjectPin();
    }
  }

  bool StepChild();

  ObjectPin pin;
  std::shared_ptr<const void> sharedSelf;
  Wait wait;
  float value = 0;
  Routine child;
  std::exception_ptr failure;
};

struct RunningRoutine;

// Names a started routine: to stop it, or to wait for it with co_await.
class Coroutine {
 public:
  Coroutine() = default;
  explicit Coroutine(std::weak_ptr<RunningRoutine> started) : running(std::move(started)) {}

  bool isDone() const;
  explicit operator bool() const { return !isDone(); }
  void Stop() const;

 private:
  std::weak_ptr<RunningRoutine> running;
};

}  // namespace quenzo
