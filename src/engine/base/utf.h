// Characters in UTF-8 text, and conversion to UTF-16 and UTF-32. Malformed input reads as U+FFFD.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quenzo::Utf {

inline constexpr char32_t kReplacement = 0xFFFD;

// Reads the character at `position`, which must be inside the text, and moves past it.
char32_t Next(std::string_view text, std::size_t& position);
void Append(std::string& text, char32_t character);

std::u32string Decode(std::string_view text);
std::string Encode(std::u32string_view characters);
std::u16string ToUtf16(std::string_view text);
std::string FromUtf16(std::u16string_view units);
bool IsValid(std::string_view text);

// These count characters, not bytes. A range past the end is cut short.
int Length(std::string_view text);
std::string Substring(std::string_view text, std::size_t start, std::size_t count = std::string::npos);

char32_t ToLower(char32_t character);
char32_t ToUpper(char32_t character);

}  // namespace quenzo::Utf
