#pragma once

#include <string>
#include <string_view>

namespace quenzo {

// Brackets a piece of work with two log lines that give its frames and seconds. Costs nothing when disabled; most
// callers pass `BuildEdition::get_IsTestBuild()`.
class TimedLogScope {
 public:
  TimedLogScope(std::string_view message, bool enabled) : TimedLogScope({}, message, enabled) {}
  TimedLogScope(std::string_view category, std::string_view message, bool enabled);
  TimedLogScope(const TimedLogScope&) = delete;
  TimedLogScope& operator=(const TimedLogScope&) = delete;
  ~TimedLogScope() { Dispose(); }

  // Ends the scope early.
  void Dispose();

 private:
  std::string label;
  bool running = false;
  int startFrame = 0;
  float startTime = 0;
};

}  // namespace quenzo
