// Helpers for UTF-8 text, and numbers read and written the same in every locale.
#pragma once

#include <fmt/format.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/errors.h"

namespace quenzo {
namespace Text {

inline constexpr std::string_view kWhiteSpace = " \t\r\n\v\f";

enum class Empty { Keep, Remove };

// With Empty::Keep there is always one more piece than separators, so "" gives one empty piece.
std::vector<std::string> Split(std::string_view text, std::string_view separator, Empty empty = Empty::Keep);
std::vector<std::string> Split(std::string_view text, char separator, Empty empty = Empty::Keep);
std::vector<std::string> SplitAny(std::string_view text, std::string_view separators, Empty empty = Empty::Keep);

template <class Range>
std::string Join(const Range& items, std::string_view separator) {
  return fmt::format("{}", fmt::join(items, separator));
}

std::string Trim(std::string_view text, std::string_view characters = kWhiteSpace);
std::string TrimStart(std::string_view text, std::string_view characters = kWhiteSpace);
std::string TrimEnd(std::string_view text, std::string_view characters = kWhiteSpace);
std::string Replace(std::string_view text, std::string_view from, std::string_view to);
// By bytes. Throws OutOfRange where the range leaves the text.
std::string Substring(std::string_view text, int start);
std::string Substring(std::string_view text, int start, int length);

// Case is mapped for the Latin, Greek and Cyrillic alphabets.
std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

inline bool Contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}
inline bool IsBlank(std::string_view text) {
  return text.find_first_not_of(kWhiteSpace) == std::string_view::npos;
}

// Fills a pattern known only at run time, such as a translated one: "{0} of {1:00}". A slot may carry a width
// ("{0,3}") and a number format ("D2", "F1", "N0", "X2", "00", "0.##"). Throws FormatError on a bad pattern.
std::string FormatList(std::string_view pattern, const std::vector<std::string>& values);
template <class... Args>
std::string Format(std::string_view pattern, const Args&... values) {
  return FormatList(pattern, {fmt::to_string(values)...});
}
std::string FormatNumber(double value, std::string_view format);

}  // namespace Text

// For bool ("true" or "false" in any case), the integer types, float and double. White space around the value and a
// leading '+' are allowed; other text, a value out of range, infinity and NaN are not.
template <class T>
std::optional<T> TryParse(std::string_view text);

template <class T>
T Parse(std::string_view text) {
  if (const std::optional<T> value = TryParse<T>(text)) return *value;
  throw FormatError("'" + std::string(text) + "' is not a valid value here");
}

}  // namespace quenzo
