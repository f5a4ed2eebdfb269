#pragma once

#include "engine/base/text.h"
#include "engine/scene/scene.h"

namespace quenzo {

// The named events that the game reports.
class AnalyticsEvents {
 public:
  static void LogMatchStart();
  static void LogPlayDay(int day);
  static void SaveProgressStep();
  static void LogConfigEvent(const std::string& key, const std::string& value, bool isNew);
  static void LogOnceWithValue(const std::string& name);
  static void LogMatchExit(int reason, bool played);
  static void LogWaveReached(int wave);
  static void LogOnce(const std::string& name);
  static void LogProgressStep(int step);
  static void LogLevelSnapshot(int level, int tier);
  static void LogEarlyMatchRatio(int match, float ratio);
  static void LogEarlyMatchOutcome(int match, bool won);
};

}  // namespace quenzo
