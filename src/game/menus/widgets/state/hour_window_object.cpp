#include "game/menus/widgets/state/hour_window_object.h"

#include "engine/base/date_time.h"

namespace quenzo {

namespace {

constexpr int kLastHour = 22;    // Past it: the day's last hour.
constexpr int kLastMinute = 54;  // Past it: an hour's last minutes.

}  // namespace

QUENZO_REGISTER(HourWindowObject);

bool HourWindowObject::IsInWindow(int hour, int minute) {
  return hour > kLastHour || minute > kLastMinute;
}

void HourWindowObject::Start() {
  const DateTime now = DateTime::Now();
  if (!IsInWindow(now.Hour(), now.Minute())) Destroy(gameObject());
}

}  // namespace quenzo
