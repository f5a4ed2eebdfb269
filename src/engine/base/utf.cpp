/*
 * Converts between UTF-8, UTF-16 and single characters, and maps case for some alphabets. Next
 * reads one character and Append writes one; Decode and Encode repeat them over a whole text, and
 * the other text functions are built on these. Next and Append both put U+FFFD in place of what is
 * no character, so conversions do not fail. Case mapping is separate and looks each character up
 * in kCaseRanges.
 */
#include "engine/base/utf.h"

#include <bit>

namespace quenzo::Utf {
namespace {

constexpr char32_t kLastCharacter = 0x10FFFF;
constexpr char32_t kFirstAstral = 0x10000;
constexpr char32_t kHighSurrogates = 0xD800;
constexpr char32_t kLowSurrogates = 0xDC00;

// The ten low bits are the payload, so clearing them leaves the mark: 0xD800 to 0xDBFF are high
// surrogates.
bool IsHighSurrogate(char32_t unit) {
  return (unit & ~0x3FFu) == kHighSurrogates;
}
bool IsLowSurrogate(char32_t unit) {
  return (unit & ~0x3FFu) == kLowSurrogates;
}
bool IsCharacter(char32_t code) {
  return code <= kLastCharacter && !IsHighSurrogate(code) && !IsLowSurrogate(code);
}

int EncodedSize(char32_t character) {
  if (character < 0x80) return 1;
  if (character < 0x800) return 2;
  return character < kFirstAstral ? 3 : 4;
}

// Capitals from `first` to `last`, every `stride`, whose small letters lie `offset` further on.
struct CaseRange {
  char32_t first;
  char32_t last;
  char32_t stride;
  char32_t offset;

  bool HasCapital(char32_t code) const { return code >= first && code <= last && (code - first) % stride == 0; }
};

// A stride of 2 is for blocks where capital and small letters alternate, such as 0x100 and 0x101.
// The gaps keep out codes that are no capitals, such as the multiplication sign at 0xD7.
constexpr CaseRange kCaseRanges[] = {
    {'A', 'Z', 1, 32},     {0xC0, 0xD6, 1, 32},   {0xD8, 0xDE, 1, 32},   {0x100, 0x12E, 2, 1},
    {0x132, 0x136, 2, 1},  {0x139, 0x147, 2, 1},  {0x14A, 0x176, 2, 1},  {0x179, 0x17D, 2, 1},
    {0x391, 0x3A1, 1, 32}, {0x3A3, 0x3AB, 1, 32}, {0x400, 0x40F, 1, 80}, {0x410, 0x42F, 1, 32},
};

}  // namespace

char32_t Next(std::string_view text, std::size_t& position) {
  const auto lead = static_cast<unsigned char>(text[position++]);
  // The leading one bits of the first byte give the length: none for ASCII, two to four for longer
  // sequences. Exactly one marks a continuation byte, which cannot start a character.
  const int size = std::countl_one(lead);
  if (size == 0) return lead;
  if (size == 1 || size > 4) return kReplacement;

  char32_t character = lead & (0x7F >> size);
  for (int i = 1; i < size; ++i) {
    // The byte that does not fit is left unread, as it may start the next character.
    if (position == text.size() || (text[position] & 0xC0) != 0x80) return kReplacement;
    character = character << 6 | (text[position++] & 0x3F);
  }
  // Bytes C3 A9 give 3 << 6 | 0x29, which is 0xE9. The size comparison refuses overlong forms: C0
  // 80 decodes to 0, which needs one byte and not two.
  return IsCharacter(character) && EncodedSize(character) == size ? character : kReplacement;
}

void Append(std::string& text, char32_t character) {
  if (!IsCharacter(character)) character = kReplacement;
  constexpr char32_t kLeadMarks[] = {0x00, 0xC0, 0xE0, 0xF0};
  const int following = EncodedSize(character) - 1;
  // The mark is chosen by the number of bytes that follow. For 0xE9 that is one, so the lead is
  // 0xC0 | 3 and the next byte 0x80 | 0x29.
  text += static_cast<char>(kLeadMarks[following] | character >> (6 * following));
  for (int i = following - 1; i >= 0; --i)
    text += static_cast<char>(0x80 | (character >> (6 * i) & 0x3F));
}

std::u32string Decode(std::string_view text) {
  std::u32string characters;
  for (std::size_t position = 0; position < text.size();)
    characters += Next(text, position);
  return characters;
}

std::string Encode(std::u32string_view characters) {
  std::string text;
  for (const char32_t character : characters)
    Append(text, character);
  return text;
}

std::u16string ToUtf16(std::string_view text) {
  std::u16string units;
  for (const char32_t character : Decode(text)) {
    if (character < kFirstAstral) {
      units += static_cast<char16_t>(character);
    } else {
      // 0x1F600 less 0x10000 is 0xF600. Its upper bits, 0x3D, give 0xD83D and its low ten bits,
      // 0x200, give 0xDE00.
      units += static_cast<char16_t>(kHighSurrogates + ((character - kFirstAstral) >> 10));
      units += static_cast<char16_t>(kLowSurrogates + (character & 0x3FF));
    }
  }
  return units;
}

std::string FromUtf16(std::u16string_view units) {
  std::string text;
  for (std::size_t i = 0; i < units.size(); ++i) {
    char32_t character = units[i];
    if (IsHighSurrogate(character) && i + 1 < units.size() && IsLowSurrogate(units[i + 1])) {
      character = kFirstAstral + ((character - kHighSurrogates) << 10) + (units[++i] - kLowSurrogates);
    }
    // A surrogate without its partner arrives here unchanged, and Append replaces it.
    Append(text, character);
  }
  return text;
}

bool IsValid(std::string_view text) {
  // Malformed bytes come back as the encoding of U+FFFD and so differ from the input, while a
  // U+FFFD properly written in the text still compares equal.
  return Encode(Decode(text)) == text;
}

int Length(std::string_view text) {
  return static_cast<int>(Decode(text).size());
}

std::string Substring(std::string_view text, std::size_t start, std::size_t count) {
  const std::u32string characters = Decode(text);
  // The test is needed because substr throws when the start lies past the end.
  return start < characters.size() ? Encode(characters.substr(start, count)) : std::string();
}

char32_t ToLower(char32_t character) {
  for (const CaseRange& range : kCaseRanges) {
    if (range.HasCapital(character)) return character + range.offset;
  }
  return character;
}

char32_t ToUpper(char32_t character) {
  for (const CaseRange& range : kCaseRanges) {
    // For codes smaller than the offset the unsigned subtraction wraps to a huge value, which lies
    // in no range.
    if (range.HasCapital(character - range.offset)) return character - range.offset;
  }
  return character;
}

}  // namespace quenzo::Utf
