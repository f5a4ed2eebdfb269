/*
 * Queues work under a mutex and runs it in batches, with both routes ending in RunLogged, which
 * logs a std::exception and lets the next piece run.
 */
#include "engine/base/main_thread.h"

#include <unistd.h>

#include <mutex>
#include <vector>

#include "engine/base/log.h"

namespace quenzo {
namespace {

std::mutex postedMutex;
std::vector<std::function<void()>> posted;

void RunLogged(const std::function<void()>& work) {
  try {
    work();
  } catch (const std::exception& error) {
    Log::Error("deferred work failed: {}", error.what());
  }
}

}  // namespace

bool MainThread::IsCurrent() {
  // On Linux only a process's first thread has a thread id equal to the process id.
  return gettid() == getpid();
}

void MainThread::Post(std::function<void()> work) {
  const std::lock_guard lock(postedMutex);
  posted.push_back(std::move(work));
}

void MainThread::Run(std::function<void()> work) {
  if (IsCurrent()) {
    RunLogged(work);
  } else {
    Post(std::move(work));
  }
}

void MainThread::RunPosted() {
  std::vector<std::function<void()>> batch;
  {
    const std::lock_guard lock(postedMutex);
    // The swap lets the lock go before any work runs, so work may call Post without deadlocking.
    batch.swap(posted);
  }
  for (const auto& work : batch)
    RunLogged(work);
}

}  // namespace quenzo
