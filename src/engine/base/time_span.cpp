/*
 * Reads, writes and adds lengths of time held as a signed count of ticks. TryParse takes off the
 * sign and leaves the rest to ReadUnsigned, which checks each field and builds the span from whole
 * parts plus seconds. FromUnits turns a fractional count of any unit into ticks. Text that does
 * not fit gives nullopt, while arithmetic that does not fit throws OutOfRange.
 */
#include "engine/base/time_span.h"

#include <cmath>

#include "engine/base/text.h"

namespace quenzo {
namespace {

constexpr const char* kTooLong = "the time span is too long";
// One day less than the ticks can hold, so that 23:59 and any seconds still fit on top and reading
// text cannot overflow.
constexpr int kMaxDays = 10'675'198;

std::optional<int> ReadField(std::string_view text, int max) {
  const std::optional<int> value = TryParse<int>(text);
  return value && *value >= 0 && *value <= max ? value : std::nullopt;
}

std::optional<TimeSpan> ReadUnsigned(std::string_view text) {
  const std::vector<std::string> fields = Text::Split(text, ':');
  // A bare number is days: "5" is read again as "5.0:0". "5.3" becomes "5.3.0:0", whose hours
  // "3.0" are no integer, so it is refused.
  if (fields.size() == 1) return ReadUnsigned(fields[0] + ".0:0");
  if (fields.size() > 3) return std::nullopt;

  const std::size_t dot = fields[0].find('.');
  const bool hasDays = dot != std::string::npos;
  const auto days = hasDays ? ReadField(fields[0].substr(0, dot), kMaxDays) : 0;
  const auto hours = ReadField(fields[0].substr(hasDays ? dot + 1 : 0), 23);
  const auto minutes = ReadField(fields[1], 59);
  const auto seconds = fields.size() == 3 ? TryParse<double>(fields[2]) : 0.0;
  if (!days || !hours || !minutes || !seconds || *seconds < 0 || *seconds >= 60) return std::nullopt;
  return TimeSpan(*days, *hours, *minutes, 0) + TimeSpan::FromSeconds(*seconds);
}

}  // namespace

TimeSpan TimeSpan::FromUnits(double count, std::int64_t ticksPerUnit) {
  // Written as a negated "less than" so that NaN, which fails every comparison, is refused too.
  if (!(std::abs(count) < static_cast<double>(MaxValue.ticks_ / ticksPerUnit))) throw OutOfRange(kTooLong);
  // Whole units are multiplied as integers: a double cannot hold every tick of a long span.
  const auto whole = static_cast<std::int64_t>(count);
  // For 1.5 seconds, 1 gives 10,000,000 ticks and 0.5 adds 5,000,000. A negative count has a
  // negative fraction.
  const double fraction = count - static_cast<double>(whole);
  return TimeSpan(whole * ticksPerUnit + std::llround(fraction * static_cast<double>(ticksPerUnit)));
}

std::optional<TimeSpan> TimeSpan::TryParse(std::string_view text) {
  const std::string trimmed = Text::Trim(text);
  if (!trimmed.starts_with('-')) return ReadUnsigned(trimmed);
  const std::optional<TimeSpan> length = ReadUnsigned(trimmed.substr(1));
  return length ? std::optional(-*length) : std::nullopt;
}

std::string TimeSpan::ToString() const {
  std::string text = ticks_ < 0 ? "-" : "";
  // Each part carries the sign of the whole, so each is made positive by itself. Negating the
  // ticks instead would overflow for MinValue.
  if (Days() != 0) text += fmt::format("{}.", std::abs(Days()));
  text += fmt::format("{:02}:{:02}:{:02}", std::abs(Hours()), std::abs(Minutes()), std::abs(Seconds()));
  if (const std::int64_t fraction = ticks_ % TicksPerSecond) text += fmt::format(".{:07}", std::abs(fraction));
  return text;
}

TimeSpan TimeSpan::operator+(TimeSpan other) const {
  std::int64_t sum = 0;
  if (__builtin_add_overflow(ticks_, other.ticks_, &sum)) throw OutOfRange(kTooLong);
  return TimeSpan(sum);
}

TimeSpan TimeSpan::operator-(TimeSpan other) const {
  std::int64_t difference = 0;
  if (__builtin_sub_overflow(ticks_, other.ticks_, &difference)) throw OutOfRange(kTooLong);
  return TimeSpan(difference);
}

}  // namespace quenzo
