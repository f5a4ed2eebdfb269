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

void AnalyticsEvents::LogOnce(const std::string&) {
  Unbuilt();
}

void AnalyticsEvents::LogProgressStep(int) {
  Unbuilt();
}

void AnalyticsEvents::LogLevelSnapshot(int, int) {
  Unbuilt();
}

void AnalyticsEvents::LogEarlyMatchRatio(int, float) {
  Unbuilt();
}

void AnalyticsEvents::LogEarlyMatchOutcome(int, bool) {
  Unbuilt();
}

void AnalyticsEvents::LogMatchStart() {
  Unbuilt();
}

}  // namespace quenzo
