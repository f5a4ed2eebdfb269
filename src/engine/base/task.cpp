/*
 * Carries a task from pending to its single end and hands its continuations to the main thread.
 * Handles share one State. TryFinish and AddContinuation meet under its mutex, so a continuation
 * is either queued before the end and passed on by TryFinish, or finds the task ended and is
 * passed on directly.
 */
#include "engine/base/task.h"

#include <atomic>
#include <mutex>

#include "engine/base/main_thread.h"

namespace quenzo {

// The value and the error are written before the status, and never again, so reading them takes no lock.
struct AnyTask::State {
  std::mutex mutex;
  std::atomic<TaskStatus> status = TaskStatus::Pending;
  std::any value;
  std::exception_ptr error;
  std::vector<Continuation> continuations;
};

AnyTask AnyTask::MakePending() {
  AnyTask task;
  task.state_ = std::make_shared<State>();
  return task;
}

AnyTask::State& AnyTask::state() const {
  if (!state_) throw NullReference("there is no task");
  return *state_;
}

TaskStatus AnyTask::Status() const {
  return state().status;
}

std::exception_ptr AnyTask::Exception() const {
  return IsFaulted() ? state().error : nullptr;
}

std::string AnyTask::ErrorMessage() const {
  const std::exception_ptr error = Exception();
  try {
    if (error) std::rethrow_exception(error);
  } catch (const std::exception& thrown) {
    return thrown.what();
  }
  return "";
}

const std::any& AnyTask::Value() const {
  if (!IsCompleted()) throw InvalidOperation("the task has not completed");
  if (IsCanceled()) throw OperationCanceled("the task was cancelled");
  // Throws the producer's own exception, with its type intact.
  if (const std::exception_ptr error = Exception()) std::rethrow_exception(error);
  return state().value;
}

void AnyTask::WhenDone(std::function<void()> continuation) const {
  AddContinuation([continuation = std::move(continuation)](const AnyTask&) { continuation(); });
}

void AnyTask::AddContinuation(Continuation continuation) const {
  {
    const std::lock_guard lock(state().mutex);
    // Checked under the lock; otherwise the task could end between the check and the push, and the
    // continuation would never run.
    if (!IsCompleted()) {
      state().continuations.push_back(std::move(continuation));
      return;
    }
  }
  // The bound copy of the handle keeps the state alive until the continuation has run.
  MainThread::Run(std::bind(std::move(continuation), *this));
}

bool AnyTask::TryFinish(TaskStatus status, std::any value, std::exception_ptr error) const {
  // A continuation may destroy the source that this is called through.
  const AnyTask self = *this;
  std::vector<Continuation> continuations;
  {
    const std::lock_guard lock(state().mutex);
    if (IsCompleted()) return false;
    state().value = std::move(value);
    state().error = std::move(error);
    // Last of the three, because readers without the lock trust the value and error once they see
    // this.
    state().status = status;
    // Taken out under the lock but passed on after it: a continuation that asks this task for more
    // would otherwise lock the mutex twice.
    continuations.swap(state().continuations);
  }
  for (Continuation& continuation : continuations)
    self.AddContinuation(std::move(continuation));
  return true;
}

}  // namespace quenzo
