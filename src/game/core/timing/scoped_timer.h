#pragma once

#include <string>
#include <utility>

#include "engine/base/clock.h"
#include "engine/base/log.h"

namespace quenzo {

// Logs when it is made, and the milliseconds that have passed when it ends.
class ScopedTimer {
 public:
  explicit ScopedTimer(std::string timerName, bool log = true) : name(std::move(timerName)), log(log) {
    if (log) Log::Info("Started: {}", name);
  }
  ScopedTimer(const ScopedTimer&) = delete;
  ScopedTimer& operator=(const ScopedTimer&) = delete;
  ~ScopedTimer() { Dispose(); }

  void Dispose() {
    if (std::exchange(log, false)) Log::Info("Finished: {} in {:.0f} ms", name, (Clock::Seconds() - start) * 1000);
  }

 private:
  std::string name;
  bool log;
  double start = Clock::Seconds();
};

}  // namespace quenzo
