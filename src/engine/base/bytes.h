// Raw bytes, and their Base64 and hexadecimal forms.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quenzo {

using Bytes = std::vector<std::uint8_t>;

// A parameter type that takes bytes or text alike, without copying.
class ByteView : public std::span<const std::uint8_t> {
 public:
  using span::span;
  ByteView(span bytes) : span(bytes) {}
  ByteView(std::string_view text) : span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()) {}
  ByteView(const std::string& text) : ByteView(std::string_view(text)) {}
  ByteView(const char* text) : ByteView(std::string_view(text)) {}
};

inline Bytes ToBytes(ByteView data) {
  return {data.begin(), data.end()};
}
inline std::string BytesToText(ByteView data) {
  return {data.begin(), data.end()};
}

namespace Base64 {

std::string Encode(ByteView data);
// White space is skipped; the padding is required.
std::optional<Bytes> TryDecode(std::string_view text);
Bytes Decode(std::string_view text);  // Throws FormatError.

}  // namespace Base64

namespace Hex {

std::string Encode(ByteView data);  // Lower case.
std::optional<Bytes> TryDecode(std::string_view text);
Bytes Decode(std::string_view text);  // Throws FormatError.

}  // namespace Hex
}  // namespace quenzo
