/*
 * Logs a labelled start line and, on `Dispose` or destruction, the seconds and frames since then.
 * A disabled scope returns before it builds its label.
 */
#include "game/core/timing/timed_log_scope.h"

#include "engine/base/log.h"
#include "engine/scene/game_time.h"

namespace quenzo {

TimedLogScope::TimedLogScope(std::string_view category, std::string_view message, bool enabled) : running(enabled) {
  if (!running) return;
  label = category.empty() ? std::string(message) : fmt::format("[{}] {}", category, message);
  startTime = Time::realtimeSinceStartup();
  startFrame = Time::frameCount();
  Log::Info("{}: begins at {:.3f} s, frame {}", label, startTime, startFrame);
}

void TimedLogScope::Dispose() {
  if (!running) return;
  // Cleared so that the destructor logs nothing more after an early `Dispose`.
  running = false;
  Log::Info("{}: took {:.3f} s, {} frames", label, Time::realtimeSinceStartup() - startTime,
            Time::frameCount() - startFrame);
}

}  // namespace quenzo
