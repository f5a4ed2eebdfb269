// Dates as text: reading and writing.
#include <algorithm>
#include <ostream>

#include "engine/base/date_time.h"
#include "engine/base/text.h"

namespace quenzo {
namespace {

constexpr std::size_t kFractionDigits = 7;

// Throws an Error at the first thing that does not belong in a date.
class DateReader {
 public:
  // Keeps a view only, so the text must outlive the reader; TryParse holds it in a local string.
  explicit DateReader(std::string_view text) : rest_(text) {}

  DateTime Read() {
    DateTime time = ReadDate();
    if (Take("T") || Take(" ")) time += ReadTimeOfDay();
    Take(" ");
    if (!rest_.empty()) time = (time - ReadZone()).WithKind(DateTimeKind::Utc);
    Expect(rest_.empty());
    return time;
  }

 private:
  static void Expect(bool condition) {
    if (!condition) throw FormatError("not a date");
  }

  // Leaves the text alone when it does not match, so alternatives can be chained with || and tried
  // in turn.
  bool Take(std::string_view expected) {
    if (!rest_.starts_with(expected)) return false;
    rest_.remove_prefix(expected.size());
    return true;
  }

  // Gives an empty view when no digit comes next.
  std::string_view TakeDigits(std::size_t most = std::string_view::npos) {
    const std::string_view digits = rest_.substr(0, std::min(most, rest_.find_first_not_of("0123456789")));
    rest_.remove_prefix(digits.size());
    return digits;
  }

  int ReadNumber(std::size_t mostDigits) { return Parse<int>(TakeDigits(mostDigits)); }

  // Up to four digits, since the last field may be a year. The separators need not match each
  // other.
  int ReadNextDateField() {
    Expect(Take("-") || Take("/") || Take("."));
    return ReadNumber(4);
  }

  DateTime ReadDate() {
    const std::string_view first = TakeDigits(4);
    const int second = ReadNextDateField();
    const int third = ReadNextDateField();
    return first.size() == 4 ? DateTime(Parse<int>(first), second, third) : DateTime(third, Parse<int>(first), second);
  }

  TimeSpan ReadTimeOfDay() {
    int hour = ReadNumber(2);
    Expect(Take(":"));
    const int minute = ReadNumber(2);
    const int second = Take(":") ? ReadNumber(2) : 0;
    std::string fraction(Take(".") ? TakeDigits() : "");
    fraction.resize(kFractionDigits, '0');
    // 12 AM becomes 0 and 12 PM stays 12, while 3 PM becomes 15. The DateTime below then refuses
    // an hour over 23.
    if (Take(" AM")) hour %= 12;
    if (Take(" PM")) hour = hour % 12 + 12;
    return DateTime(1, 1, 1, hour, minute, second).TimeOfDay() + TimeSpan(Parse<int>(fraction));
  }

  TimeSpan ReadZone() {
    if (Take("Z") || Take("GMT") || Take("UTC")) return TimeSpan::Zero;
    const bool east = Take("+");
    Expect(east || Take("-"));
    const int hours = ReadNumber(2);
    // The colon and the minutes may be left out: +05:30, +0530 and +05 all pass.
    Take(":");
    const TimeSpan offset(hours, rest_.empty() ? 0 : ReadNumber(2), 0);
    return east ? offset : -offset;
  }

  std::string_view rest_;
};

// Names are matched whole, so "d" is the short date while "dd" is a day field. The T and Z in the
// patterns are no field letters and come out as written, whatever the kind.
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
  // Subtraction ignores the kind, so local 12:00 less its UTC form 09:00 gives +03:00.
  const TimeSpan offset = time - time.ToUniversalTime();
  return fmt::format("{}{:02}:{:02}", offset < TimeSpan::Zero ? '-' : '+', offset.Duration().Hours(),
                     offset.Duration().Minutes());
}

// `run` is one letter of a pattern, repeated.
std::string FormatField(DateTime time, std::string_view run) {
  // The run's length is the least width: March is 3 for M and 03 for MM, and December is 12 for
  // both.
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
      return padded((time.Hour() + 11) % 12 + 1);
    case 'm':
      return padded(time.Minute());
    case 's':
      return padded(time.Second());
    case 'f':
      // Cuts and does not round. 50 ms is 500000 ticks, written 0500000, so fff gives 050; more
      // than seven letters still give seven digits.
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
    // A field outside the calendar, as in 2024-02-30, arrives here too, since OutOfRange is an
    // Error.
    return std::nullopt;
  }
}

DateTime DateTime::Parse(std::string_view text) {
  if (const std::optional<DateTime> time = TryParse(text)) return *time;
  throw FormatError(fmt::format("'{}' is not a date", text));
}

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
  // Seven fraction digits keep every tick. TryParse reads a Local time written this way back as
  // UTC.
  return out << time.ToString("o");
}

}  // namespace quenzo
