#pragma once

namespace quenzo {

// The named events that the game reports.
class AnalyticsEvents {
 public:
  static void LogPlayDay(int day);
  static void SaveProgressStep();
  static void LogConfigEvent(const std::string& key, const std::string& value, bool isNew);
  static void LogOnceWithValue(const std::string& name);
};

}  // namespace quenzo
