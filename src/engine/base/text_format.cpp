/*
 * Fills numbered slots in a pattern with values that are already text, and writes numbers in a
 * chosen shape. FormatList walks the pattern and hands what lies between braces to FillSlot, which
 * picks the value and, when it reads as a number, passes it to FormatNumber. That follows either a
 * picture such as "0.##" or a letter with a digit count. Apart from hexadecimal, both ways end in
 * Fixed.
 */
#include <algorithm>
#include <cmath>

#include "engine/base/text.h"
#include "engine/base/utf.h"

namespace quenzo::Text {
namespace {

constexpr int kMaxWidth = 200;

// The clamp bounds the padding a pattern can ask for. It also keeps std::abs on the result well
// defined, which it is not for the smallest int.
int ParseWidth(std::string_view text) {
  return std::clamp(Parse<int>(text), -kMaxWidth, kMaxWidth);
}

// Halves round away from zero, as people expect to read them.
std::string Fixed(double value, int minDigits, int minDecimals, int maxDecimals, bool grouped) {
  const double scale = std::pow(10.0, maxDecimals);
  const double rounded = std::round(value * scale) / scale;
  std::vector<std::string> parts = Split(fmt::format("{:.{}f}", std::abs(rounded), maxDecimals), '.');
  // Without decimals there is no '.', so the second part is added empty. This comes before the
  // references, which a resize could leave dangling.
  parts.resize(2);
  std::string& whole = parts[0];
  std::string& fraction = parts[1];

  if (std::ssize(whole) < minDigits) whole.insert(0, minDigits - whole.size(), '0');
  // Commas go in from the right, so the places still to come do not shift: 1234567 becomes
  // 1234,567 and then 1,234,567.
  for (auto position = std::ssize(whole) - 3; grouped && position > 0; position -= 3)
    whole.insert(position, ",");
  while (std::ssize(fraction) > minDecimals && fraction.back() == '0')
    fraction.pop_back();
  // The sign is taken after rounding, so -0.001 with two decimals reads "0.00".
  return (rounded < 0 ? "-" : "") + whole + (fraction.empty() ? "" : ".") + fraction;
}

// In the fraction a '0' is a digit that must appear and a '#' one that may: "0.0#" writes 1.5 as
// "1.5" and 2 as "2.0".
std::string FormatByPicture(double value, std::string_view picture) {
  const std::string_view whole = picture.substr(0, picture.find('.'));
  const std::string_view fraction = picture.substr(std::min(picture.size(), whole.size() + 1));
  const auto zeros = [](std::string_view part) { return static_cast<int>(std::count(part.begin(), part.end(), '0')); };
  return Fixed(value, zeros(whole), zeros(fraction), static_cast<int>(fraction.size()), Contains(whole, ","));
}

// A slot is "index[,width][:format]". Text that is no number ignores the format.
std::string FillSlot(std::string_view slot, const std::vector<std::string>& values) {
  const std::size_t colon = slot.find(':');
  // Splitting stops at the colon because a format such as "#,##0" has commas of its own.
  const std::vector<std::string> head = Split(slot.substr(0, colon), ',');
  const auto index = Parse<std::size_t>(head[0]);
  if (index >= values.size()) throw FormatError(fmt::format("no value for the slot {{{}}}", slot));

  std::string text = values[index];
  if (colon != std::string_view::npos) {
    if (const auto number = TryParse<double>(text)) text = FormatNumber(*number, slot.substr(colon + 1));
  }
  const int width = head.size() > 1 ? ParseWidth(head[1]) : 0;
  // Width counts characters, not bytes, so accented text lines up. A negative width pads on the
  // right.
  const std::string padding(std::max(0, std::abs(width) - Utf::Length(text)), ' ');
  return width < 0 ? text + padding : padding + text;
}

}  // namespace

std::string FormatNumber(double value, std::string_view format) {
  if (format.empty() || !std::isfinite(value)) return fmt::to_string(value);
  if (format.find_first_not_of("0#.,") == std::string_view::npos) return FormatByPicture(value, format);

  const auto digits = [&](int fallback) {
    return format.size() > 1 ? std::abs(ParseWidth(format.substr(1))) : fallback;
  };
  switch (format[0]) {
    case 'D':
    case 'd':
      return Fixed(value, digits(1), 0, 0, false);
    case 'F':
    case 'f':
      return Fixed(value, 1, digits(2), digits(2), false);
    case 'N':
    case 'n':
      return Fixed(value, 1, digits(2), digits(2), true);
    case 'X':
      return fmt::format("{:0{}X}", std::llround(value), digits(1));
    case 'x':
      return fmt::format("{:0{}x}", std::llround(value), digits(1));
    default:
      throw FormatError(fmt::format("unknown number format '{}'", format));
  }
}

std::string FormatList(std::string_view pattern, const std::vector<std::string>& values) {
  std::string result;
  while (!pattern.empty()) {
    std::size_t used = 1;
    // Doubled braces are tested before slots, so "{{0}}" gives "{0}". A single '}' outside a slot
    // is copied as it is.
    if (pattern.starts_with("{{") || pattern.starts_with("}}")) {
      result += pattern[0];
      used = 2;
    } else if (pattern[0] == '{') {
      const std::size_t close = pattern.find('}');
      if (close == std::string_view::npos) throw FormatError(fmt::format("unclosed slot in '{}'", pattern));
      result += FillSlot(pattern.substr(1, close - 1), values);
      used = close + 1;
    } else {
      result += pattern[0];
    }
    pattern.remove_prefix(used);
  }
  return result;
}

}  // namespace quenzo::Text
