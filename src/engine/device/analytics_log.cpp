/*
 * Builds one JSON object for each event, stamps it with the clock's UTC time and appends it to the
 * profile's log.
 */
#include "engine/device/analytics_log.h"

#include "engine/base/clock.h"
#include "engine/base/files.h"
#include "engine/device/profile.h"

namespace quenzo {

std::filesystem::path AnalyticsLog::path() {
  return Profile::folder() / "analytics" / "events.log";
}

void AnalyticsLog::Write(std::string_view service, std::string_view event, const JsonValue& values) {
  JsonObject line;
  line.emplace("service", JsonValue(service));
  line.emplace("event", JsonValue(event));
  line.emplace("values", values);
  line.emplace("time", JsonValue(Clock::UtcNow().ToString("o")));
  const std::filesystem::path file = path();
  // Done on each write, before the file is opened, as the profile may not have this folder yet.
  Files::CreateFolders(file.parent_path());
  OpenFile(file).Append(JsonValue(std::move(line)).ToString() + "\n");
}

}  // namespace quenzo
