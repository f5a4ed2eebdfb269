/*
 * Checks the calendar arithmetic and text forms of DateTime and TimeSpan, and how the clock feeds
 * DateTime::Now. Text tests write a value, parse it and compare. Clock state is static, so each
 * clock test begins by simulating a date of its own.
 */
#include "engine/base/date_time.h"

#include <gtest/gtest.h>

#include "engine/base/clock.h"
#include "engine/base/errors.h"

namespace quenzo {
namespace {

TEST(DateTime, CountsTicksFromTheYearOne) {
  EXPECT_EQ(DateTime(1, 1, 1).Ticks(), 0);
  // 730,119 days of 864,000,000,000 ticks each, so one tick is 100 nanoseconds.
  EXPECT_EQ(DateTime(2000, 1, 1).Ticks(), 630822816000000000);
  EXPECT_EQ(DateTime::FromUnixSeconds(1234567890), DateTime(2009, 2, 13, 23, 31, 30));
  EXPECT_EQ(DateTime(2024, 2, 29).DayOfWeek(), 4);
  // January 31 has no counterpart in February, so the day is pulled back to the month's last.
  EXPECT_EQ(DateTime(2024, 1, 31).AddMonths(1), DateTime(2024, 2, 29));
  EXPECT_THROW(DateTime(2023, 2, 29), OutOfRange);
  EXPECT_THROW(DateTime::MaxValue.AddSeconds(1), OutOfRange);
}

TEST(DateTime, TextsReadBack) {
  const DateTime time(2024, 3, 5, 14, 7, 9, DateTimeKind::Utc);
  EXPECT_EQ(time.ToString("d.M.yy 'at' h:mm tt"), "5.3.24 at 2:07 PM");
  for (const char* format : {"s", "u", "o", "G"})
    EXPECT_EQ(DateTime::Parse(time.ToString(format)), time) << format;
  EXPECT_EQ(DateTime::Parse(DateTime::MaxValue.ToString("o")), DateTime::MaxValue);
  // 08:37:09 at five and a half hours behind UTC is 14:07:09 UTC.
  EXPECT_EQ(DateTime::Parse("2024-03-05T08:37:09-05:30"), time);
  EXPECT_EQ(DateTime::Parse("3/5/2024 2:07:09 PM"), time);
  for (const char* bad : {"", "soon", "2024-13-01", "2024-03-05T25:00", "2024-03-05x"})
    EXPECT_FALSE(DateTime::TryParse(bad)) << bad;
}

TEST(TimeSpan, TextsReadBack) {
  for (const char* text : {"00:00:00", "-1.02:03:04.5000000", "23:59:59.0000001"}) {
    EXPECT_EQ(TimeSpan::TryParse(text).value().ToString(), text);
  }
  EXPECT_FALSE(TimeSpan::TryParse("00:60:00"));
  EXPECT_THROW(TimeSpan::FromSeconds(1e30), OutOfRange);
}

TEST(Clock, SettingTheDateLeavesMonotonicTimeAlone) {
  Clock::Simulate(DateTime(2024, 1, 1));
  // Read rather than taken as 0, since a simulation that is already running keeps its count when
  // the date is set again.
  const double start = Clock::Seconds();
  Clock::Advance(90);
  EXPECT_EQ(DateTime::Now(), DateTime(2024, 1, 1, 0, 1, 30));
  Clock::Simulate(DateTime(2020, 1, 1));
  EXPECT_EQ(DateTime::UtcNow(), DateTime(2020, 1, 1));
  EXPECT_EQ(Clock::Seconds(), start + 90);
}

TEST(Clock, FollowingTheMachineAgainEndsTheSimulation) {
  Clock::Simulate(DateTime(2024, 1, 1));
  Clock::Advance(90);
  Clock::FollowMachine();
  EXPECT_FALSE(Clock::IsSimulated());
  EXPECT_GT(DateTime::UtcNow(), DateTime(2026, 1, 1));
  EXPECT_THROW(Clock::Advance(1), InvalidOperation);
  // Simulating after FollowMachine starts afresh: the earlier 90 seconds are gone.
  Clock::Simulate(DateTime(2024, 1, 1));
  EXPECT_EQ(Clock::Seconds(), 0) << "a new simulation starts at 0";
  EXPECT_EQ(DateTime::UtcNow(), DateTime(2024, 1, 1));
}

}  // namespace
}  // namespace quenzo
