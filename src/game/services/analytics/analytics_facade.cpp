#include "game/services/analytics/analytics_facade.h"

#include "engine/base/unbuilt.h"

namespace quenzo {

std::string AnalyticsFacade::LookupName(int) {
  Unbuilt();
  return {};
}

void AnalyticsFacade::LogEvent(const std::string&, const JsonObject&) {
  Unbuilt();
}

}  // namespace quenzo
