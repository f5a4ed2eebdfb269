#pragma once

namespace quenzo {

// The named events that the game reports.
class AnalyticsEvents {
 public:
  static void LogPlayDay(int day);
};

}  // namespace quenzo
