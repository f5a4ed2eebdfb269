// A result that arrives later. The producer keeps a `TaskCompletionSource` and hands out its `task()`; a task ends
// once, with a result, an error or a cancellation. Both are cheap handles, and any thread may use them.
#pragma once

#include <any>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/base/cancellation.h"

namespace quenzo {

enum class TaskStatus { Pending, RanToCompletion, Canceled, Faulted };

// What every task offers, whatever its result. A default-made one is "no task": it tests false, and asking it anything
// else throws NullReference.
class AnyTask {
 public:
  explicit operator bool() const { return state_ != nullptr; }
  bool operator==(const AnyTask&) const = default;

  TaskStatus Status() const;
  bool IsCompleted() const { return Status() != TaskStatus::Pending; }  // In any of the three ways.
  bool IsCompletedSuccessfully() const { return Status() == TaskStatus::RanToCompletion; }
  bool IsCanceled() const { return Status() == TaskStatus::Canceled; }
  bool IsFaulted() const { return Status() == TaskStatus::Faulted; }
  std::exception_ptr Exception() const;
  std::string ErrorMessage() const;  // Empty unless faulted.

  // Runs on the main thread: at once if the task ends there or has already ended, else in the next frame. An exception
  // from it is logged.
  void WhenDone(std::function<void()> continuation) const;

 protected:
  using Continuation = std::function<void(const AnyTask&)>;

  void AddContinuation(Continuation continuation) const;
  const std::any& Value() const;

 private:
  template <class>
  friend class TaskCompletionSource;
  struct State;

  static AnyTask MakePending();
  bool TryFinish(TaskStatus status, std::any value, std::exception_ptr error) const;
  State& state() const;

  std::shared_ptr<State> state_;
};

template <class T = void>
class TaskCompletionSource;

template <class T = void>
class Task : public AnyTask {
 public:
  using ResultType = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

  Task() = default;

  static Task FromResult(ResultType result = {}) {
    const TaskCompletionSource<T> source;
    source.SetResult(std::move(result));
    return source.task();
  }

  // Never waits: throws the task's error, OperationCanceled, or InvalidOperation while it is pending.
  ResultType Result() const { return std::any_cast<ResultType>(Value()); }

  // As `WhenDone`, but is given the task.
  void ContinueWith(std::function<void(Task)> continuation) const {
    AddContinuation([continuation = std::move(continuation)](const AnyTask& done) { continuation(Task(done)); });
  }

 private:
  friend class TaskCompletionSource<T>;
  explicit Task(const AnyTask& task) : AnyTask(task) {}
};

// The first completion wins: after it the Try forms answer false and the others throw InvalidOperation.
template <class T>
class TaskCompletionSource {
 public:
  using ResultType = typename Task<T>::ResultType;

  Task<T> task() const { return Task<T>(task_); }

  bool TrySetResult(ResultType result = {}) const {
    return task_.TryFinish(TaskStatus::RanToCompletion, std::move(result), nullptr);
  }
  bool TrySetCanceled() const { return task_.TryFinish(TaskStatus::Canceled, {}, nullptr); }
  bool TrySetException(std::exception_ptr error) const { return task_.TryFinish(TaskStatus::Faulted, {}, error); }
  template <std::derived_from<std::exception> E>
  bool TrySetException(E error) const {
    return TrySetException(std::make_exception_ptr(std::move(error)));
  }

  void SetResult(ResultType result = {}) const { RequireFirst(TrySetResult(std::move(result))); }
  void SetCanceled() const { RequireFirst(TrySetCanceled()); }
  template <class E>
  void SetException(E error) const {
    RequireFirst(TrySetException(std::move(error)));
  }

 private:
  static void RequireFirst(bool first) {
    if (!first) throw InvalidOperation("the task has already completed");
  }

  AnyTask task_ = AnyTask::MakePending();
};

// Completes, with that task, when the first of them ends.
template <class T>
Task<Task<T>> WhenAny(const std::vector<Task<T>>& tasks) {
  const TaskCompletionSource<Task<T>> first;
  for (const Task<T>& task : tasks)
    task.ContinueWith([first](Task<T> done) { first.TrySetResult(std::move(done)); });
  return first.task();
}

}  // namespace quenzo
