// The process-wide log. Lines go to the console (standard error unless told otherwise) and to every handler; any thread
// may write.
#pragma once

#include <fmt/format.h>

#include <cstdio>
#include <functional>
#include <string_view>
#include <utility>

namespace quenzo {

enum class LogLevel { Debug, Info, Warning, Error };

class Log {
 public:
  using Handler = std::function<void(LogLevel, std::string_view)>;

  template <class... Args>
  static void Debug(fmt::format_string<Args...> format, Args&&... args) {
    Format(LogLevel::Debug, format, fmt::make_format_args(args...));
  }
  template <class... Args>
  static void Info(fmt::format_string<Args...> format, Args&&... args) {
    Format(LogLevel::Info, format, fmt::make_format_args(args...));
  }
  template <class... Args>
  static void Warning(fmt::format_string<Args...> format, Args&&... args) {
    Format(LogLevel::Warning, format, fmt::make_format_args(args...));
  }
  template <class... Args>
  static void Error(fmt::format_string<Args...> format, Args&&... args) {
    Format(LogLevel::Error, format, fmt::make_format_args(args...));
  }

  static void Write(LogLevel level, std::string_view line);

  // A handler runs on the thread that logs, one line at a time. What it logs itself reaches the console only.
  static int AddHandler(Handler handler);
  static void RemoveHandler(int id);

  // Lines below this level (Warning at first) stay off the console; handlers see them all.
  static void SetConsoleLevel(LogLevel level);

  // Sends console lines to `stream`, flushed line by line. When that stream is the system journal's, each line begins
  // with its syslog priority instead of the level's name, so that the journal files it under that priority.
  static void SetConsole(std::FILE* stream);

  // One line to the console whatever its level, in the console's format; handlers do not see it.
  static void Announce(LogLevel level, std::string_view line);

 private:
  static void Format(LogLevel level, fmt::string_view format, fmt::format_args args);
};

}  // namespace quenzo
