#include "engine/base/log.h"

#include <cstdio>
#include <map>
#include <mutex>

namespace quenzo {
namespace {

struct LogState {
  std::recursive_mutex mutex;
  std::map<int, Log::Handler> handlers;
  int lastId = 0;
  LogLevel consoleLevel = LogLevel::Warning;
  bool dispatching = false;
};

// Never destroyed, so that static destructors and late threads can still log.
LogState& State() {
  static auto* state = new LogState;
  return *state;
}

void Print(LogLevel level, std::string_view line) {
  constexpr const char* kLabels[] = {"debug", "info", "warning", "error"};
  std::fprintf(stderr, "[%s] %.*s\n", kLabels[static_cast<int>(level)], static_cast<int>(line.size()), line.data());
}

}  // namespace

void Log::Write(LogLevel level, std::string_view line) {
  LogState& state = State();
  const std::lock_guard lock(state.mutex);
  if (level >= state.consoleLevel) Print(level, line);
  if (state.dispatching) return;

  state.dispatching = true;
  const auto snapshot = state.handlers;
  for (const auto& [id, handler] : snapshot) {
    try {
      if (state.handlers.contains(id)) handler(level, line);
    } catch (const std::exception& error) {
      Print(LogLevel::Error, error.what());
    }
  }
  state.dispatching = false;
}

int Log::AddHandler(Handler handler) {
  const std::lock_guard lock(State().mutex);
  const int id = ++State().lastId;
  State().handlers.emplace(id, std::move(handler));
  return id;
}

void Log::RemoveHandler(int id) {
  const std::lock_guard lock(State().mutex);
  State().handlers.erase(id);
}

void Log::SetConsoleLevel(LogLevel level) {
  const std::lock_guard lock(State().mutex);
  State().consoleLevel = level;
}

void Log::Format(LogLevel level, fmt::string_view format, fmt::format_args args) {
  Write(level, fmt::vformat(format, args));
}

}  // namespace quenzo
