// The outside analytics services, done on this machine: every event that a service would send is appended, as one
// line of JSON, to analytics/events.log in the profile. Nothing leaves the machine. Main thread only.
#pragma once

#include <filesystem>
#include <string_view>

#include "engine/base/json.h"

namespace quenzo {

class AnalyticsLog {
 public:
  // One line: {"service": ..., "event": ..., "values": ..., "time": UTC in the round-trip format}.
  static void Write(std::string_view service, std::string_view event, const JsonValue& values = JsonValue());
  static std::filesystem::path path();
};

}  // namespace quenzo
