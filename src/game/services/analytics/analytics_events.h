#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// The named events that the game reports.
class AnalyticsEvents {
 public:
  static void LogPlayDay(int day);
  static void SaveProgressStep();
  static void LogConfigEvent(const std::string& key, const std::string& value, bool isNew);
  static void LogOnceWithValue(const std::string& name);
  static void LogMatchExit(int reason, bool played);
  static void LogWaveReached(int wave);
};

}  // namespace quenzo
