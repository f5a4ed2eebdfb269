#pragma once

#include <string>

#include "engine/base/json.h"

namespace quenzo {

// The one front through which the game reports analytics.
class AnalyticsFacade {
 public:
  static std::string LookupName(int category);
  static void LogEvent(const std::string& name, const JsonObject& parameters);
};

}  // namespace quenzo
