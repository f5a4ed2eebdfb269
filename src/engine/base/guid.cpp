/*
 * Makes random identifiers and converts them to and from hexadecimal text.
 */
#include "engine/base/guid.h"

#include <algorithm>

#include "engine/base/crypto.h"
#include "engine/base/text.h"

namespace quenzo {

Guid Guid::NewGuid() {
  Guid guid;
  std::ranges::copy(Crypto::RandomBytes(guid.bytes.size()), guid.bytes.begin());
  // The version and variant bits of a random identifier (RFC 4122).
  guid.bytes[6] = (guid.bytes[6] & 0x0F) | 0x40;
  // Sets the top two bits to 10, so 0xFF becomes 0xBF.
  guid.bytes[8] = (guid.bytes[8] & 0x3F) | 0x80;
  return guid;
}

std::optional<Guid> Guid::TryParse(std::string_view text) {
  Guid guid;
  // Hyphens are dropped wherever they stand; what remains must decode to exactly 16 bytes.
  const std::optional<Bytes> data = Hex::TryDecode(Text::Replace(text, "-", ""));
  if (!data || data->size() != guid.bytes.size()) return std::nullopt;
  std::ranges::copy(*data, guid.bytes.begin());
  return guid;
}

std::string Guid::ToString() const {
  std::string text = Hex::Encode(bytes);
  // Each position counts the hyphens inserted before it, so the order must stay ascending.
  for (const int position : {8, 13, 18, 23})
    text.insert(position, "-");
  return text;
}

}  // namespace quenzo
