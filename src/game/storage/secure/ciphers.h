#pragma once

#include <optional>

#include "engine/base/bytes.h"

// The two ciphers of SecurePrefs. Stored entries depend on every detail here.

namespace quenzo {

// Equal names give equal ciphertext, so that an entry can be found again.
class NameCipher {
 public:
  explicit NameCipher(ByteView secret);

  Bytes Encrypt(ByteView name) const;
  Bytes Decrypt(ByteView cipher) const;

 private:
  Bytes key;
  Bytes iv;
};

// A stored value is a random key mask, a random IV, the ciphertext, and a tag that binds these to associated bytes.
class ValueCipher {
 public:
  static constexpr size_t KeyLength = 32;
  static constexpr size_t IvLength = 16;
  static constexpr size_t TagLength = 20;
  static constexpr size_t HeaderLength = KeyLength + IvLength;
  static constexpr size_t MinLength = HeaderLength + TagLength;
  static constexpr size_t MaxOverhead = MinLength + IvLength;

  // Throws ArgumentError for a key of fewer than 32 bytes.
  explicit ValueCipher(ByteView masterKey);

  Bytes Encrypt(ByteView plain, ByteView associated) const;
  // Deciphers into `plain`, which has room for the stored bytes less MinLength, and gives the part that holds the
  // value; nothing when the tag does not verify. Throws CryptoError on bad padding, with `plain` zeroed.
  std::optional<std::span<std::uint8_t>> Decrypt(ByteView stored, ByteView associated,
                                                 std::span<std::uint8_t> plain) const;
  bool Verify(ByteView stored, ByteView associated) const;

 private:
  Bytes DeriveMacKey(ByteView associated) const;

  Bytes encKey;
  Bytes macSalt;
};

}  // namespace quenzo
