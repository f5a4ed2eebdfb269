#include "game/services/analytics/analytics_events.h"

#include "engine/base/unbuilt.h"

namespace quenzo {

void AnalyticsEvents::LogPlayDay(int) {
  Unbuilt();
}

}  // namespace quenzo
