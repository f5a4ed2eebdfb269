#include "game/core/records/public_key_reader.h"

#include "engine/base/errors.h"

namespace quenzo {
namespace {

using Span = std::span<const uint8_t>;

enum DerTag : uint8_t { kInteger = 0x02, kBitString = 0x03, kSequence = 0x30 };
// Marks a length byte that only says how many length bytes follow.
constexpr uint8_t kLongForm = 0x80;

Span Take(Span& rest, size_t count) {
  if (count > rest.size()) throw FormatError("The public key is cut short");
  const Span taken = rest.first(count);
  rest = rest.subspan(count);
  return taken;
}

// Consumes one element and answers its contents.
Span TakeElement(Span& rest, DerTag tag) {
  if (Take(rest, 1)[0] != tag) throw FormatError("This is no RSA public key");
  const uint8_t first = Take(rest, 1)[0];
  if (first < kLongForm) return Take(rest, first);
  size_t length = 0;
  for (const uint8_t byte : Take(rest, first - kLongForm)) {
    length = length << 8 | byte;
  }
  return Take(rest, length);
}

}  // namespace

PublicKeyReader::Key PublicKeyReader::Read(std::string_view base64Text) {
  const Bytes der = Base64::Decode(base64Text);
  Span whole = der;
  Span info = TakeElement(whole, kSequence);
  TakeElement(info, kSequence);  // The algorithm.
  Span bits = TakeElement(info, kBitString);
  Take(bits, 1);  // The count of unused bits.
  Span numbers = TakeElement(bits, kSequence);
  const Span modulus = TakeElement(numbers, kInteger);
  const Span exponent = TakeElement(numbers, kInteger);
  return {ToBytes(modulus), ToBytes(exponent)};
}

}  // namespace quenzo
