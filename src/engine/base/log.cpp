#include "engine/base/log.h"

#include <sys/stat.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <string>

namespace quenzo {
namespace {

struct LogState {
  std::recursive_mutex mutex;
  std::map<int, Log::Handler> handlers;
  int lastId = 0;
  LogLevel consoleLevel = LogLevel::Warning;
  std::FILE* console = stderr;
  bool journal = false;
  bool dispatching = false;
  // Copies of the level and of whether there are handlers, read without the lock.
  std::atomic<LogLevel> quickLevel{LogLevel::Warning};
  std::atomic<bool> anyHandler{false};
};

// Never destroyed, so that static destructors and late threads can still log.
LogState& State() {
  static auto* state = new LogState;
  return *state;
}

// Whether a line of this level goes anywhere: to the console or to a handler.
bool Wanted(LogLevel level) {
  const LogState& state = State();
  return level >= state.quickLevel.load(std::memory_order_relaxed) || state.anyHandler.load(std::memory_order_relaxed);
}

// The journal names the stream that it reads as "device:inode" in JOURNAL_STREAM.
bool IsJournal(std::FILE* stream) {
  const char* named = std::getenv("JOURNAL_STREAM");
  struct stat status{};
  if (named == nullptr || fstat(fileno(stream), &status) != 0) return false;
  return named == fmt::format("{}:{}", status.st_dev, status.st_ino);
}

void Print(LogLevel level, std::string_view line) {
  constexpr const char* kLabels[] = {"debug", "info", "warning", "error"};
  constexpr int kPriorities[] = {7, 6, 4, 3};
  const LogState& state = State();
  const int size = static_cast<int>(line.size());
  if (state.journal) {
    std::fprintf(state.console, "<%d>%.*s\n", kPriorities[static_cast<int>(level)], size, line.data());
  } else {
    std::fprintf(state.console, "[%s] %.*s\n", kLabels[static_cast<int>(level)], size, line.data());
  }
  if (state.console != stderr) std::fflush(state.console);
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
  State().anyHandler = true;
  return id;
}

void Log::RemoveHandler(int id) {
  const std::lock_guard lock(State().mutex);
  State().handlers.erase(id);
  State().anyHandler = !State().handlers.empty();
}

void Log::SetConsoleLevel(LogLevel level) {
  const std::lock_guard lock(State().mutex);
  State().consoleLevel = level;
  State().quickLevel = level;
}

void Log::SetConsole(std::FILE* stream) {
  const std::lock_guard lock(State().mutex);
  State().console = stream;
  State().journal = IsJournal(stream);
}

void Log::Announce(LogLevel level, std::string_view line) {
  const std::lock_guard lock(State().mutex);
  Print(level, line);
}

void Log::Format(LogLevel level, fmt::string_view format, fmt::format_args args) {
  // A line that goes nowhere is not even formatted, so that a busy server may log at Debug freely.
  if (!Wanted(level)) return;
  Write(level, fmt::vformat(format, args));
}

}  // namespace quenzo
