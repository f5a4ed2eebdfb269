/*
 * Splits, trims, replaces, cuts and parses text, returning new strings that do not refer to the
 * input. Positions and lengths count bytes, whereas the case functions decode whole UTF-8
 * characters. The splitting functions share one loop and differ in how they find a separator;
 * TryParse trims first and answers nullopt for whatever is not wholly a value of its type.
 */
#include "engine/base/text.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/base/utf.h"

namespace quenzo {
namespace {

constexpr std::size_t kNone = std::string_view::npos;

// `find` gets the text still left and answers an offset within it, or kNone to end the loop.
// "a,,b" gives "a", "" and "b" with Empty::Keep, otherwise "a" and "b". Empty text gives one empty
// piece or none.
template <class FindSeparator>
std::vector<std::string> SplitAt(std::string_view text, std::size_t separatorSize, Text::Empty empty,
                                 FindSeparator find) {
  std::vector<std::string> pieces;
  while (true) {
    const std::size_t end = find(text);
    // When no separator is left, `end` is the largest size and substr takes all the rest.
    const std::string_view piece = text.substr(0, end);
    if (!piece.empty() || empty == Text::Empty::Keep) pieces.emplace_back(piece);
    if (end == kNone) return pieces;
    text.remove_prefix(end + separatorSize);
  }
}

std::string MapCharacters(std::string_view text, char32_t (*map)(char32_t)) {
  std::string result;
  result.reserve(text.size());
  // No increment here: Utf::Next moves `position` past the character it reads.
  for (std::size_t position = 0; position < text.size();)
    Utf::Append(result, map(Utf::Next(text, position)));
  return result;
}

}  // namespace

namespace Text {

std::vector<std::string> Split(std::string_view text, std::string_view separator, Empty empty) {
  // An empty separator would be found at offset 0 for ever, so it counts as absent and the text
  // stays in one piece.
  return SplitAt(text, separator.size(), empty,
                 [&](std::string_view rest) { return separator.empty() ? kNone : rest.find(separator); });
}

std::vector<std::string> Split(std::string_view text, char separator, Empty empty) {
  return Split(text, std::string_view(&separator, 1), empty);
}

std::vector<std::string> SplitAny(std::string_view text, std::string_view separators, Empty empty) {
  // `separators` is a set of single bytes, each ending a piece, hence the size of 1.
  return SplitAt(text, 1, empty, [&](std::string_view rest) { return rest.find_first_of(separators); });
}

std::string Trim(std::string_view text, std::string_view characters) {
  return TrimEnd(TrimStart(text, characters), characters);
}

std::string TrimStart(std::string_view text, std::string_view characters) {
  // When every character is to go, the search answers kNone, which substr would reject; the
  // minimum turns it into the end of the text.
  return std::string(text.substr(std::min(text.find_first_not_of(characters), text.size())));
}

std::string TrimEnd(std::string_view text, std::string_view characters) {
  const std::size_t last = text.find_last_not_of(characters);
  // kNone means that nothing is to be kept.
  return std::string(text.substr(0, last == kNone ? 0 : last + 1));
}

// Each occurrence from the left, not overlapping the one before; an empty `from` leaves the text as it is.
std::string Replace(std::string_view text, std::string_view from, std::string_view to) {
  if (from.empty()) return std::string(text);
  std::string result;
  std::size_t start = 0;
  // The search resumes in the source after the match, so text that was put in is never searched
  // and a `to` containing `from` cannot loop.
  for (std::size_t at; (at = text.find(from, start)) != kNone; start = at + from.size())
    result.append(text.substr(start, at - start)).append(to);
  return result.append(text.substr(start));
}

std::string Substring(std::string_view text, int start) {
  // A start equal to the size is allowed and gives an empty string.
  if (start < 0 || start > std::ssize(text)) ThrowBadIndex(start, text.size());
  return std::string(text.substr(start));
}

std::string Substring(std::string_view text, int start, int length) {
  const std::string rest = Substring(text, start);
  // Widened before adding, since the sum of two ints may overflow. Substring("hello", 3, 4) has
  // only "lo" left and reports index 7.
  if (length < 0 || length > std::ssize(rest)) ThrowBadIndex(static_cast<long long>(start) + length, text.size());
  return rest.substr(0, length);
}

std::string ToLower(std::string_view text) {
  return MapCharacters(text, &Utf::ToLower);
}

std::string ToUpper(std::string_view text) {
  return MapCharacters(text, &Utf::ToUpper);
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  return ToLower(a) == ToLower(b);
}

}  // namespace Text

template <class T>
std::optional<T> TryParse(std::string_view text) {
  const std::string trimmed = Text::Trim(text);
  if constexpr (std::is_same_v<T, bool>) {
    if (Text::EqualsIgnoreCase(trimmed, "true")) return true;
    if (Text::EqualsIgnoreCase(trimmed, "false")) return false;
    return std::nullopt;
  } else {
    // from_chars takes no leading plus, so it is skipped: "+5" is 5. In "+-5" it is left in place,
    // so that the parse fails instead of answering -5.
    const bool hasPlus = trimmed.starts_with('+') && !trimmed.starts_with("+-");
    const char* end = trimmed.data() + trimmed.size();
    T value{};
    const auto [stop, error] = std::from_chars(trimmed.data() + (hasPlus ? 1 : 0), end, value);
    // The number must fill the whole text, so "12px" is refused, as is "300" for an unsigned char.
    // from_chars accepts "inf" and "nan"; the last test turns them away.
    if (error != std::errc() || stop != end || !std::isfinite(value)) return std::nullopt;
    return value;
  }
}

// The template's body is visible only here, so a further type needs its own line in this list or
// its callers will not link.
template std::optional<bool> TryParse<bool>(std::string_view);
template std::optional<signed char> TryParse<signed char>(std::string_view);
template std::optional<unsigned char> TryParse<unsigned char>(std::string_view);
template std::optional<short> TryParse<short>(std::string_view);
template std::optional<unsigned short> TryParse<unsigned short>(std::string_view);
template std::optional<int> TryParse<int>(std::string_view);
template std::optional<unsigned> TryParse<unsigned>(std::string_view);
template std::optional<long> TryParse<long>(std::string_view);
template std::optional<unsigned long> TryParse<unsigned long>(std::string_view);
template std::optional<long long> TryParse<long long>(std::string_view);
template std::optional<unsigned long long> TryParse<unsigned long long>(std::string_view);
template std::optional<float> TryParse<float>(std::string_view);
template std::optional<double> TryParse<double>(std::string_view);

}  // namespace quenzo
