/*
 * Turns tick counts into calendar fields and back, moves times between UTC and the local zone, and
 * reads and writes dates as text. The date is stored only as ticks, so year, month and day are
 * worked out afresh through std::chrono at each call. TryParse hands trimmed text to a DateReader,
 * which eats it from the front and throws at the first misfit; TryParse turns that into an empty
 * answer and Parse into a FormatError. ToString goes the other way, cutting a pattern into runs of
 * one letter and formatting each run in turn.
 */
#include "engine/base/date_time.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <ostream>

#include "engine/base/clock.h"
#include "engine/base/errors.h"
#include "engine/base/text.h"

namespace quenzo {
namespace {

namespace chrono = std::chrono;

// Date() drops the time first, so the difference is a whole number of days even before 1970.
// Otherwise 1969-12-31 18:00, a quarter of a day before the epoch, could be cut to zero days and
// land on 1970-01-01.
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

// Clamps where the DateTime constructor would throw, so converting a time near either end of the
// calendar between zones gives the end itself.
DateTime Shifted(DateTime time, std::int64_t ticks, DateTimeKind kind) {
  return DateTime(std::clamp<std::int64_t>(time.Ticks() + ticks, 0, DateTime::MaxValue.Ticks()), kind);
}

bool Within(int value, int low, int high) {
  return value >= low && value <= high;
}

}  // namespace

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind) : kind_(kind) {
  const chrono::year_month_day date = chrono::year(year) / month / day;
  // The plain ranges are tested on the ints because chrono's month and day hold only small
  // numbers; date.ok() then refuses days such as 30 February.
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
  // In a zone going from -05:00 to -04:00 at 07:00 UTC, local 03:30 is first looked up as 03:30
  // UTC and gives -05:00, so the estimate is 08:30 UTC. The offset there is -04:00, which gives
  // the right answer, 07:30 UTC.
  return Shifted(*this, -ZoneOffsetTicks(estimate), DateTimeKind::Utc);
}

DateTime DateTime::AddMonths(int count) const {
  // Counts months from year 0, with January as 0. For 2024-01-31 plus one month that is 24289, so
  // year 2024 and month 2; the day is cut to 29. Leaving the years 1 to 9999 throws in the
  // constructor below.
  const std::int64_t months = std::int64_t{Year()} * 12 + Month() - 1 + count;
  const auto year = static_cast<int>(months / 12);
  const auto month = static_cast<int>(months % 12 + 1);
  const DateTime first(year, month, 1, 0, 0, 0, kind_);
  const auto lastDay = static_cast<unsigned>((chrono::year(year) / month / chrono::last).day());
  return first.AddDays(std::min(Day(), static_cast<int>(lastDay)) - 1) + TimeOfDay();
}

}  // namespace quenzo

namespace quenzo {
namespace {

constexpr std::size_t kFractionDigits = 7;

// Throws an Error at the first thing that does not belong in a date.
class DateReader {
 public:
  explicit DateReader(std::string_view text) : rest_(text) {}

  DateTime Read() {
    DateTime time = ReadDate();
    if (Take("T") || Take(" ")) time += ReadTimeOfDay();
    Take(" ");
    // The zone offset is taken away to reach UTC: 2024-03-01T01:30+03:00 becomes 22:30 on 29
    // February.
    if (!rest_.empty()) time = (time - ReadZone()).WithKind(DateTimeKind::Utc);
    Expect(rest_.empty());
    return time;
  }

 private:
  static void Expect(bool condition) {
    if (!condition) throw FormatError("not a date");
  }

  bool Take(std::string_view expected) {
    if (!rest_.starts_with(expected)) return false;
    rest_.remove_prefix(expected.size());
    return true;
  }

  std::string_view TakeDigits(std::size_t most = std::string_view::npos) {
    const std::string_view digits = rest_.substr(0, std::min(most, rest_.find_first_not_of("0123456789")));
    rest_.remove_prefix(digits.size());
    return digits;
  }

  int ReadNumber(std::size_t mostDigits) { return Parse<int>(TakeDigits(mostDigits)); }

  int ReadNextDateField() {
    Expect(Take("-") || Take("/") || Take("."));
    return ReadNumber(4);
  }

  DateTime ReadDate() {
    const std::string_view first = TakeDigits(4);
    const int second = ReadNextDateField();
    const int third = ReadNextDateField();
    // Four leading digits mean the year comes first; otherwise the order is month, day, year, so
    // 03/05/2024 is 5 March.
    return first.size() == 4 ? DateTime(Parse<int>(first), second, third) : DateTime(third, Parse<int>(first), second);
  }

  TimeSpan ReadTimeOfDay() {
    int hour = ReadNumber(2);
    Expect(Take(":"));
    const int minute = ReadNumber(2);
    const int second = Take(":") ? ReadNumber(2) : 0;
    std::string fraction(Take(".") ? TakeDigits() : "");
    // Seven digits make the fraction a count of ticks: .5 becomes 5000000, half a second, and
    // digits past the seventh are dropped.
    fraction.resize(kFractionDigits, '0');
    if (Take(" AM")) hour %= 12;
    if (Take(" PM")) hour = hour % 12 + 12;
    return DateTime(1, 1, 1, hour, minute, second).TimeOfDay() + TimeSpan(Parse<int>(fraction));
  }

  TimeSpan ReadZone() {
    if (Take("Z") || Take("GMT") || Take("UTC")) return TimeSpan::Zero;
    const bool east = Take("+");
    Expect(east || Take("-"));
    const int hours = ReadNumber(2);
    Take(":");
    const TimeSpan offset(hours, rest_.empty() ? 0 : ReadNumber(2), 0);
    return east ? offset : -offset;
  }

  std::string_view rest_;
};

std::string_view ExpandStandardFormat(std::string_view format) {
  if (format == "G") return "MM/dd/yyyy HH:mm:ss";
  if (format == "d") return "MM/dd/yyyy";
  if (format == "s") return "yyyy-MM-ddTHH:mm:ss";
  if (format == "u") return "yyyy-MM-dd HH:mm:ssZ";
  if (format == "o" || format == "O") return "yyyy-MM-ddTHH:mm:ss.fffffffK";
  return format;
}

std::string ZoneSuffix(DateTime time) {
  if (time.Kind() != DateTimeKind::Local) return time.Kind() == DateTimeKind::Utc ? "Z" : "";
  const TimeSpan offset = time - time.ToUniversalTime();
  return fmt::format("{}{:02}:{:02}", offset < TimeSpan::Zero ? '-' : '+', offset.Duration().Hours(),
                     offset.Duration().Minutes());
}

// `run` is one letter of a pattern, repeated.
std::string FormatField(DateTime time, std::string_view run) {
  const auto padded = [&](int value) { return fmt::format("{:0{}}", value, run.size()); };
  switch (run[0]) {
    case 'y':
      return padded(run.size() <= 2 ? time.Year() % 100 : time.Year());
    case 'M':
      return padded(time.Month());
    case 'd':
      return padded(time.Day());
    case 'H':
      return padded(time.Hour());
    case 'h':
      // Hour 0 gives 12, 12 stays 12 and 13 gives 1.
      return padded((time.Hour() + 11) % 12 + 1);
    case 'm':
      return padded(time.Minute());
    case 's':
      return padded(time.Second());
    case 'f':
      return fmt::format("{:0{}}", time.Ticks() % TimeSpan::TicksPerSecond, kFractionDigits).substr(0, run.size());
    case 't':
      return time.Hour() < 12 ? "AM" : "PM";
    case 'K':
      return ZoneSuffix(time);
    default:
      return std::string(run);
  }
}

}  // namespace

std::optional<DateTime> DateTime::TryParse(std::string_view text) {
  const std::string trimmed = Text::Trim(text);
  if (trimmed.empty()) return std::nullopt;
  try {
    return DateReader(trimmed).Read();
  } catch (const Error&) {
    return std::nullopt;
  }
}

DateTime DateTime::Parse(std::string_view text) {
  if (const std::optional<DateTime> time = TryParse(text)) return *time;
  throw FormatError(fmt::format("'{}' is not a date", text));
}

// A lone quote switches literal copying on or off, so HH'h'mm at 09:05 gives 09h05; an unclosed
// one leaves the rest of the pattern as literal text.
std::string DateTime::ToString(std::string_view format) const {
  std::string text;
  bool quoted = false;
  for (std::string_view rest = ExpandStandardFormat(format); !rest.empty();) {
    const std::string_view run = rest.substr(0, rest.find_first_not_of(rest[0]));
    rest.remove_prefix(run.size());
    if (run == "'") {
      quoted = !quoted;
    } else {
      text += quoted ? std::string(run) : FormatField(*this, run);
    }
  }
  return text;
}

std::ostream& operator<<(std::ostream& out, DateTime time) {
  return out << time.ToString("o");
}

}  // namespace quenzo
