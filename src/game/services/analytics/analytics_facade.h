#pragma once

#include <string>

#include "engine/base/json.h"

namespace quenzo {

// The one front through which the game reports analytics.
class AnalyticsFacade {
 public:
  // Starts the trackers, once; start-up calls it before anything is reported.
  static void EnsureInitialized();
  static std::string LookupName(int category);
  static void LogEvent(const std::string& name, const JsonObject& parameters);
  static bool get_SecondaryTracker();
  static void LogLevelReached(int level);
  static void LogCurrencyEarned(int amount, const std::string& currency, int source);
  static void LogEventWithObject(const std::string& name, const JsonObject& values);
  static void LogValueEvent(const std::string& name, const JsonObject& values);
};

}  // namespace quenzo
