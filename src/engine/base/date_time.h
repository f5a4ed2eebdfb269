// A date and time of day from the year 1 to 9999, in ticks of 100 nanoseconds. The present comes from `Clock`.
#pragma once

#include <iosfwd>

#include "engine/base/time_span.h"

namespace quenzo {

enum class DateTimeKind { Unspecified, Utc, Local };

class DateTime {
 public:
  static const DateTime MinValue, MaxValue, UnixEpoch;

  // Whatever would leave the calendar throws OutOfRange, here and in the arithmetic below.
  constexpr DateTime() = default;
  constexpr explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified)
      : ticks_(ticks), kind_(kind) {
    if (ticks < 0 || ticks > kMaxTicks) ThrowOutsideCalendar();
  }
  DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
           DateTimeKind kind = DateTimeKind::Unspecified);

  static DateTime UtcNow();
  static DateTime Now() { return UtcNow().ToLocalTime(); }
  static DateTime Today() { return Now().Date(); }
  static DateTime FromUnixSeconds(std::int64_t seconds) { return UnixEpoch.AddSeconds(static_cast<double>(seconds)); }
  // Takes the fields as they stand, whatever the kind.
  std::int64_t ToUnixSeconds() const { return (ticks_ - UnixEpoch.ticks_) / TimeSpan::TicksPerSecond; }

  // Reads "yyyy-MM-dd" or "MM/dd/yyyy", then optionally a time ("HH:mm[:ss[.fffffff]]", with AM or PM if wanted) and a
  // zone ("Z", "+03:00"). With a zone the answer is converted to UTC; without one its kind is Unspecified.
  static std::optional<DateTime> TryParse(std::string_view text);
  static DateTime Parse(std::string_view text);  // Throws FormatError.
  // A pattern of y, M, d, H, h, m, s, f, tt, K and quoted text, or one of the letters "s" (sortable), "u", "o" (round
  // trip), "d" (date alone) and "G" ("MM/dd/yyyy HH:mm:ss").
  std::string ToString(std::string_view format = "G") const;

  constexpr std::int64_t Ticks() const { return ticks_; }
  constexpr DateTimeKind Kind() const { return kind_; }
  int Year() const;
  int Month() const;
  int Day() const;
  int DayOfYear() const { return (*this - DateTime(Year(), 1, 1)).Days() + 1; }
  int DayOfWeek() const { return (TimeSpan(ticks_).Days() + 1) % 7; }  // Sunday is 0.
  int Hour() const { return TimeOfDay().Hours(); }
  int Minute() const { return TimeOfDay().Minutes(); }
  int Second() const { return TimeOfDay().Seconds(); }
  int Millisecond() const { return TimeOfDay().Milliseconds(); }
  TimeSpan TimeOfDay() const { return TimeSpan(ticks_ % TimeSpan::TicksPerDay); }
  DateTime Date() const { return *this - TimeOfDay(); }

  // An Unspecified time is taken to be of the other kind.
  DateTime ToLocalTime() const;
  DateTime ToUniversalTime() const;
  DateTime WithKind(DateTimeKind kind) const { return DateTime(ticks_, kind); }

  DateTime AddMilliseconds(double count) const { return *this + TimeSpan::FromMilliseconds(count); }
  DateTime AddSeconds(double count) const { return *this + TimeSpan::FromSeconds(count); }
  DateTime AddMinutes(double count) const { return *this + TimeSpan::FromMinutes(count); }
  DateTime AddHours(double count) const { return *this + TimeSpan::FromHours(count); }
  DateTime AddDays(double count) const { return *this + TimeSpan::FromDays(count); }
  DateTime AddMonths(int count) const;  // The day is cut back to the end of a shorter month.
  DateTime AddYears(int count) const { return AddMonths(count * 12); }

  DateTime operator+(TimeSpan span) const { return DateTime((TimeSpan(ticks_) + span).Ticks(), kind_); }
  DateTime operator-(TimeSpan span) const { return *this + -span; }
  DateTime& operator+=(TimeSpan span) { return *this = *this + span; }
  DateTime& operator-=(TimeSpan span) { return *this = *this - span; }
  // Differences and comparisons ignore the kind.
  TimeSpan operator-(DateTime other) const { return TimeSpan(ticks_ - other.ticks_); }
  constexpr bool operator==(const DateTime& other) const { return ticks_ == other.ticks_; }
  constexpr std::strong_ordering operator<=>(const DateTime& other) const { return ticks_ <=> other.ticks_; }

 private:
  static constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;
  [[noreturn]] static void ThrowOutsideCalendar();

  std::int64_t ticks_ = 0;
  DateTimeKind kind_ = DateTimeKind::Unspecified;
};

inline constexpr DateTime DateTime::MinValue{};
inline constexpr DateTime DateTime::MaxValue{kMaxTicks};
inline constexpr DateTime DateTime::UnixEpoch{621'355'968'000'000'000, DateTimeKind::Utc};

std::ostream& operator<<(std::ostream& out, DateTime time);

}  // namespace quenzo
