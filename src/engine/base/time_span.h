// A length of time, in ticks of 100 nanoseconds.
#pragma once

#include <compare>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace quenzo {

// A value type around one signed 64-bit count, cheap to copy and ordered by that count. Negative
// lengths are allowed.
class TimeSpan {
 public:
  // Each unit builds on the one before, up to 864,000,000,000 ticks a day. Being 64 bits wide,
  // they also widen the int parts multiplied by them in the constructor.
  static constexpr std::int64_t TicksPerMillisecond = 10'000;
  static constexpr std::int64_t TicksPerSecond = 1000 * TicksPerMillisecond;
  static constexpr std::int64_t TicksPerMinute = 60 * TicksPerSecond;
  static constexpr std::int64_t TicksPerHour = 60 * TicksPerMinute;
  static constexpr std::int64_t TicksPerDay = 24 * TicksPerHour;
  // Declared here but defined below the class, because a TimeSpan cannot be constructed while its
  // own type is incomplete.
  static const TimeSpan Zero, MinValue, MaxValue;

  constexpr TimeSpan() = default;
  // Explicit, so that a bare number is not taken for a span without its unit being named.
  constexpr explicit TimeSpan(std::int64_t ticks) : ticks_(ticks) {}
  constexpr TimeSpan(int hours, int minutes, int seconds) : TimeSpan(0, hours, minutes, seconds) {}
  // Parts may exceed their usual range and simply add up: 0 hours and 90 minutes make an hour and
  // a half. Note that a fourth argument goes in front, as days.
  constexpr TimeSpan(int days, int hours, int minutes, int seconds)
      : ticks_(days * TicksPerDay + hours * TicksPerHour + minutes * TicksPerMinute + seconds * TicksPerSecond) {}

  // These throw OutOfRange for NaN and for more than some 29,000 years.
  static TimeSpan FromMilliseconds(double count) { return FromUnits(count, TicksPerMillisecond); }
  static TimeSpan FromSeconds(double count) { return FromUnits(count, TicksPerSecond); }
  static TimeSpan FromMinutes(double count) { return FromUnits(count, TicksPerMinute); }
  static TimeSpan FromHours(double count) { return FromUnits(count, TicksPerHour); }
  static TimeSpan FromDays(double count) { return FromUnits(count, TicksPerDay); }

  // The text form is "[-][d.]hh:mm:ss[.fffffff]". Reading also accepts "hh:mm" and a bare number of days.
  static std::optional<TimeSpan> TryParse(std::string_view text);
  std::string ToString() const;

  constexpr std::int64_t Ticks() const { return ticks_; }
  // Days to Milliseconds give one part each, as on a clock, cut towards zero and with the sign of
  // the whole. For -36 hours, Days is -1 and Hours is -12.
  constexpr int Days() const { return static_cast<int>(ticks_ / TicksPerDay); }
  constexpr int Hours() const { return static_cast<int>(ticks_ / TicksPerHour % 24); }
  constexpr int Minutes() const { return static_cast<int>(ticks_ / TicksPerMinute % 60); }
  constexpr int Seconds() const { return static_cast<int>(ticks_ / TicksPerSecond % 60); }
  constexpr int Milliseconds() const { return static_cast<int>(ticks_ / TicksPerMillisecond % 1000); }
  // The Total methods give the whole length in one unit, so 36 hours are 1.5 days. A double is
  // exact to the tick up to 2^53 ticks, some 28 years.
  constexpr double TotalDays() const { return static_cast<double>(ticks_) / TicksPerDay; }
  constexpr double TotalHours() const { return static_cast<double>(ticks_) / TicksPerHour; }
  constexpr double TotalMinutes() const { return static_cast<double>(ticks_) / TicksPerMinute; }
  constexpr double TotalSeconds() const { return static_cast<double>(ticks_) / TicksPerSecond; }
  constexpr double TotalMilliseconds() const { return static_cast<double>(ticks_) / TicksPerMillisecond; }
  // Throws OutOfRange for MinValue, whose positive counterpart is one tick too long.
  TimeSpan Duration() const { return ticks_ < 0 ? -*this : *this; }

  // Overflow throws OutOfRange.
  TimeSpan operator+(TimeSpan other) const;
  TimeSpan operator-(TimeSpan other) const;
  TimeSpan operator-() const { return TimeSpan() - *this; }
  // If the sum throws, nothing has been assigned and this span keeps its value.
  TimeSpan& operator+=(TimeSpan other) { return *this = *this + other; }
  TimeSpan& operator-=(TimeSpan other) { return *this = *this - other; }
  // Defaulting this also supplies ==, so all six comparisons work on the ticks.
  auto operator<=>(const TimeSpan&) const = default;

 private:
  static TimeSpan FromUnits(double count, std::int64_t ticksPerUnit);

  std::int64_t ticks_ = 0;
};

inline constexpr TimeSpan TimeSpan::Zero{};
inline constexpr TimeSpan TimeSpan::MinValue{std::numeric_limits<std::int64_t>::min()};
inline constexpr TimeSpan TimeSpan::MaxValue{std::numeric_limits<std::int64_t>::max()};

}  // namespace quenzo
