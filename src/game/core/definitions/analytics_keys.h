#pragma once

#include <string>

namespace quenzo {

// Members of the analytics events that start the campaign and the arena.
struct AnalyticsKeys {
  static std::string get_SoloStartModeKey() { return "Mode"; }
  static std::string get_SoloStartLevelKey() { return "Level"; }
};

}  // namespace quenzo
