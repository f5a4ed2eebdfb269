#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace quenzo {

// Reads what comes back in the address of a web callback.
class UrlQueryTools {
 public:
  // "?a=1&b=2", with or without the '?'. A segment without '=' is skipped; a repeated key is an `ArgumentError`.
  static std::map<std::string, std::string> ParseQuery(std::string_view query);
  // As ticks of a `DateTime`, clamped to the span from 1970 to the end of the calendar.
  static int64_t UnixMillisecondsToTicks(int64_t milliseconds);
};

}  // namespace quenzo
