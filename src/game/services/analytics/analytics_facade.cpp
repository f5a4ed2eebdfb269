#include "game/services/analytics/analytics_facade.h"

#include "engine/base/unbuilt.h"

namespace quenzo {

void AnalyticsFacade::EnsureInitialized() {
  Unbuilt();
}

std::string AnalyticsFacade::LookupName(int) {
  Unbuilt();
  return {};
}

void AnalyticsFacade::LogEvent(const std::string&, const JsonObject&) {
  Unbuilt();
}

bool AnalyticsFacade::get_SecondaryTracker() {
  Unbuilt();
  return {};
}

void AnalyticsFacade::LogLevelReached(int) {
  Unbuilt();
}

void AnalyticsFacade::LogCurrencyEarned(int, const std::string&, int) {
  Unbuilt();
}

void AnalyticsFacade::LogEventWithObject(const std::string&, const JsonObject&) {
  Unbuilt();
}

void AnalyticsFacade::LogValueEvent(const std::string&, const JsonObject&) {
  Unbuilt();
}

}  // namespace quenzo
