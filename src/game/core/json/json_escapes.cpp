#include "game/core/json/json_escapes.h"

#include <charconv>
#include <cstdint>

#include "engine/base/utf.h"

namespace quenzo::JsonEscapes {
namespace {

constexpr std::string_view kLetters = "bfnrt";
constexpr std::string_view kControls = "\b\f\n\r\t";
constexpr size_t kDigits = 4;

std::optional<char16_t> CodeUnitAt(std::string_view text) {
  if (text.size() < kDigits) return std::nullopt;
  uint16_t unit = 0;
  const char* end = text.data() + kDigits;
  if (std::from_chars(text.data(), end, unit, 16).ptr != end) return std::nullopt;
  return unit;
}

bool IsHighSurrogate(char16_t unit) {
  return unit >= 0xD800 && unit < 0xDC00;
}
bool IsLowSurrogate(char16_t unit) {
  return unit >= 0xDC00 && unit < 0xE000;
}

}  // namespace

std::optional<char> ControlFor(char letter) {
  const size_t index = kLetters.find(letter);
  return index == std::string_view::npos ? std::nullopt : std::optional(kControls[index]);
}

std::string_view ShortEscapeOf(char32_t character) {
  switch (character) {
    case '"':
      return "\\\"";
    case '\\':
      return "\\\\";
    case '\b':
      return "\\b";
    case '\f':
      return "\\f";
    case '\n':
      return "\\n";
    case '\r':
      return "\\r";
    case '\t':
      return "\\t";
    default:
      return {};
  }
}

bool ReadUnicodeEscape(std::string_view& rest, std::string& text) {
  const std::optional<char16_t> first = CodeUnitAt(rest);
  if (!first) return false;
  rest.remove_prefix(kDigits);

  std::u16string units(1, *first);
  if (IsHighSurrogate(*first) && rest.starts_with("\\u")) {
    const std::optional<char16_t> second = CodeUnitAt(rest.substr(2));
    if (second && IsLowSurrogate(*second)) {
      units += *second;
      rest.remove_prefix(2 + kDigits);
    }
  }
  text += Utf::FromUtf16(units);
  return true;
}

}  // namespace quenzo::JsonEscapes
