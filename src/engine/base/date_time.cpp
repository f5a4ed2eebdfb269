#include "engine/base/date_time.h"

#include <algorithm>
#include <chrono>
#include <ctime>

#include "engine/base/clock.h"
#include "engine/base/errors.h"

namespace quenzo {
namespace {

namespace chrono = std::chrono;

chrono::year_month_day CalendarDate(DateTime time) {
  return chrono::sys_days(chrono::days((time.Date() - DateTime::UnixEpoch).Days()));
}

// A simulated device sits in UTC, so that a run does not depend on where the machine is.
std::int64_t ZoneOffsetTicks(DateTime utc) {
  if (Clock::IsSimulated()) return 0;
  const std::time_t seconds = utc.ToUnixSeconds();
  std::tm local{};
  return localtime_r(&seconds, &local) ? local.tm_gmtoff * TimeSpan::TicksPerSecond : 0;
}

DateTime Shifted(DateTime time, std::int64_t ticks, DateTimeKind kind) {
  return DateTime(std::clamp<std::int64_t>(time.Ticks() + ticks, 0, DateTime::MaxValue.Ticks()), kind);
}

bool Within(int value, int low, int high) {
  return value >= low && value <= high;
}

}  // namespace

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind) : kind_(kind) {
  const chrono::year_month_day date = chrono::year(year) / month / day;
  const bool validDate = Within(year, 1, 9999) && Within(month, 1, 12) && Within(day, 1, 31) && date.ok();
  const bool validTime = Within(hour, 0, 23) && Within(minute, 0, 59) && Within(second, 0, 59);
  if (!validDate || !validTime) ThrowOutsideCalendar();
  const auto days = static_cast<int>(chrono::sys_days(date).time_since_epoch().count());
  ticks_ = UnixEpoch.ticks_ + TimeSpan(days, hour, minute, second).Ticks();
}

void DateTime::ThrowOutsideCalendar() {
  throw OutOfRange("there is no such date or time");
}

DateTime DateTime::UtcNow() {
  return Clock::UtcNow();
}

int DateTime::Year() const {
  return static_cast<int>(CalendarDate(*this).year());
}

int DateTime::Month() const {
  return static_cast<int>(static_cast<unsigned>(CalendarDate(*this).month()));
}

int DateTime::Day() const {
  return static_cast<int>(static_cast<unsigned>(CalendarDate(*this).day()));
}

DateTime DateTime::ToLocalTime() const {
  return kind_ == DateTimeKind::Local ? *this : Shifted(*this, ZoneOffsetTicks(*this), DateTimeKind::Local);
}

DateTime DateTime::ToUniversalTime() const {
  if (kind_ == DateTimeKind::Utc) return *this;
  // The offset depends on the answer, which matters around a change of summer time.
  const DateTime estimate = Shifted(*this, -ZoneOffsetTicks(*this), DateTimeKind::Utc);
  return Shifted(*this, -ZoneOffsetTicks(estimate), DateTimeKind::Utc);
}

DateTime DateTime::AddMonths(int count) const {
  const std::int64_t months = std::int64_t{Year()} * 12 + Month() - 1 + count;
  const auto year = static_cast<int>(months / 12);
  const auto month = static_cast<int>(months % 12 + 1);
  const DateTime first(year, month, 1, 0, 0, 0, kind_);
  const auto lastDay = static_cast<unsigned>((chrono::year(year) / month / chrono::last).day());
  return first.AddDays(std::min(Day(), static_cast<int>(lastDay)) - 1) + TimeOfDay();
}

}  // namespace quenzo
