#include "game/services/analytics/analytics_events.h"

#include "engine/base/unbuilt.h"

namespace quenzo {

void AnalyticsEvents::LogPlayDay(int) {
  Unbuilt();
}

void AnalyticsEvents::SaveProgressStep() {
  Unbuilt();
}

void AnalyticsEvents::LogConfigEvent(const std::string&, const std::string&, bool) {
  Unbuilt();
}

void AnalyticsEvents::LogOnceWithValue(const std::string&) {
  Unbuilt();
}

void AnalyticsEvents::LogMatchExit(int, bool) {
  Unbuilt();
}

void AnalyticsEvents::LogWaveReached(int) {
  Unbuilt();
}

}  // namespace quenzo
