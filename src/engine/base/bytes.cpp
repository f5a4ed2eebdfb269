/*
 * Converts bytes to Base64 or hexadecimal text and back. In both forms TryDecode does the work and
 * returns nothing on malformed text, while Decode calls it and turns that into a FormatError.
 */
#include "engine/base/bytes.h"

#include <algorithm>
#include <charconv>

#include "engine/base/text.h"

namespace quenzo {
namespace {

constexpr std::string_view kBase64Digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

}  // namespace

std::string Base64::Encode(ByteView data) {
  std::string text;
  for (std::size_t start = 0; start < data.size(); start += 3) {
    const std::size_t count = std::min<std::size_t>(3, data.size() - start);
    // Packs up to three bytes from the top of 24 bits, then cuts them into four digits of 6 bits.
    // A group of n bytes fills n + 1 digits and the rest is padding: the single byte 0x4D becomes
    // "TQ==".
    unsigned group = 0;
    for (std::size_t i = 0; i < count; ++i)
      group |= data[start + i] << (16 - 8 * i);
    for (std::size_t i = 0; i < 4; ++i)
      text += i <= count ? kBase64Digits[group >> (18 - 6 * i) & 0x3F] : '=';
  }
  return text;
}

std::optional<Bytes> Base64::TryDecode(std::string_view text) {
  Bytes data;
  // Never cleared: old bits drift off the top, and the cast to a byte below keeps only the newest
  // eight.
  unsigned bits = 0;
  int bitCount = 0;
  int padding = 0;
  for (const char character : text) {
    if (Text::kWhiteSpace.find(character) != std::string_view::npos) continue;
    if (character == '=') {
      ++padding;
      continue;
    }
    const std::size_t digit = kBase64Digits.find(character);
    // A digit after padding is refused, so nothing can follow the end of the data.
    if (digit == std::string_view::npos || padding > 0) return std::nullopt;
    bits = bits << 6 | digit;
    bitCount += 6;
    if (bitCount >= 8) {
      bitCount -= 8;
      data.push_back(static_cast<std::uint8_t>(bits >> bitCount));
    }
  }
  // Each padding sign stands for two bits left over.
  if (padding > 2 || bitCount != padding * 2) return std::nullopt;
  return data;
}

Bytes Base64::Decode(std::string_view text) {
  if (std::optional<Bytes> data = TryDecode(text)) return std::move(*data);
  throw FormatError("the text is not Base64");
}

std::string Hex::Encode(ByteView data) {
  return fmt::format("{:02x}", fmt::join(data.begin(), data.end(), ""));
}

std::optional<Bytes> Hex::TryDecode(std::string_view text) {
  if (text.size() % 2 != 0) return std::nullopt;
  Bytes data(text.size() / 2);
  for (std::size_t i = 0; i < data.size(); ++i) {
    const char* digits = text.data() + i * 2;
    // Comparing the end pointer demands that both characters are digits; "4g" would otherwise be
    // read as 4.
    if (std::from_chars(digits, digits + 2, data[i], 16).ptr != digits + 2) return std::nullopt;
  }
  return data;
}

Bytes Hex::Decode(std::string_view text) {
  if (std::optional<Bytes> data = TryDecode(text)) return std::move(*data);
  throw FormatError("the text is not hexadecimal");
}

}  // namespace quenzo
