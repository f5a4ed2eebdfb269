#pragma once

#include <optional>
#include <string>
#include <string_view>

// What both JSON readers and both writers know about backslash escapes.
namespace quenzo::JsonEscapes {

// Deeper trees are refused, so that no text can exhaust the stack.
inline constexpr int kMaxDepth = 256;

// The control character that one of "bfnrt" stands for after a backslash.
std::optional<char> ControlFor(char letter);
// The two-character escape of a quotation mark, a backslash or one of those five; empty for any other character.
std::string_view ShortEscapeOf(char32_t character);

// Consumes the four digits after "\u", and a second escape when the two form a surrogate pair, and appends the
// character. Half a pair becomes U+FFFD. False when the digits are missing or not hexadecimal.
bool ReadUnicodeEscape(std::string_view& rest, std::string& text);

}  // namespace quenzo::JsonEscapes
