/*
 * Enciphers names repeatably and values with fresh randomness. NameCipher derives one fixed key
 * and IV from the secret, while ValueCipher draws a new mask and IV for each value and closes the
 * result with an HMAC tag. Decrypt runs Verify before it deciphers anything, and both sides derive
 * the tag's key from the associated bytes, so a value only opens with those it was stored with.
 */
#include "game/storage/secure/ciphers.h"

#include <array>

#include "engine/base/crypto.h"

namespace quenzo {
namespace {

constexpr std::array<uint8_t, 8> kNameKeySalt = {0x71, 0x0e, 0xd3, 0x5a, 0x9c, 0x24, 0xb8, 0x6f};
constexpr size_t kMacSaltLength = 8;
constexpr size_t kMacKeyLength = 64;

// The key of one value: its mask over the master key. Wiped on every way out.
class WorkingKey {
 public:
  WorkingKey(ByteView mask, const Bytes& master) : bytes(master) {
    // The mask must be at least as long as the master key; bytes beyond that are ignored, so
    // callers may pass a whole stored value.
    for (size_t i = 0; i < bytes.size(); ++i) {
      bytes[i] ^= mask[i];
    }
  }
  WorkingKey(const WorkingKey&) = delete;
  ~WorkingKey() { Crypto::Wipe(bytes); }

  Bytes bytes;
};

void Append(Bytes& to, const Bytes& more) {
  to.insert(to.end(), more.begin(), more.end());
}

}  // namespace

NameCipher::NameCipher(ByteView secret) {
  // The 48 derived bytes split into a 32-byte key and a 16-byte IV. Changing the salt, the count
  // or the split would make names already stored impossible to find.
  const Bytes material = Crypto::Pbkdf2HmacSha1(secret, kNameKeySalt, 1, ValueCipher::HeaderLength);
  key = ToBytes(ByteView(material).first(ValueCipher::KeyLength));
  iv = ToBytes(ByteView(material).last(ValueCipher::IvLength));
}

Bytes NameCipher::Encrypt(ByteView name) const {
  return Crypto::AesCfbEncrypt(key, iv, name);
}
Bytes NameCipher::Decrypt(ByteView cipher) const {
  return Crypto::AesCfbDecrypt(key, iv, cipher);
}

ValueCipher::ValueCipher(ByteView masterKey) {
  if (masterKey.size() < KeyLength) throw ArgumentError("a master key has at least 32 bytes");
  encKey = ToBytes(masterKey.first(KeyLength));
  macSalt = ToBytes(masterKey.last(kMacSaltLength));
}

Bytes ValueCipher::Encrypt(ByteView plain, ByteView associated) const {
  Bytes stored = Crypto::RandomBytes(HeaderLength);
  const WorkingKey key(stored, encKey);
  // The IV is the end of `stored` only until the ciphertext is appended, so this must come first.
  // The tag then covers mask, IV and ciphertext.
  Append(stored, Crypto::AesCfbEncrypt(key.bytes, ByteView(stored).last(IvLength), plain));
  Append(stored, Crypto::HmacSha1(DeriveMacKey(associated), stored));
  return stored;
}

std::optional<std::span<std::uint8_t>> ValueCipher::Decrypt(ByteView stored, ByteView associated,
                                                            std::span<std::uint8_t> plain) const {
  if (!Verify(stored, associated)) return std::nullopt;
  const WorkingKey key(stored, encKey);
  // Verify has ensured at least 68 bytes, so the subtraction cannot wrap. In 84 stored bytes the
  // mask takes 0 to 31, the IV 32 to 47, the ciphertext 48 to 63 and the tag 64 to 83.
  return plain.first(Crypto::AesCfbDecrypt(key.bytes, stored.subspan(KeyLength, IvLength),
                                           stored.subspan(HeaderLength, stored.size() - MinLength), plain));
}

bool ValueCipher::Verify(ByteView stored, ByteView associated) const {
  if (stored.size() < MinLength) return false;
  const Bytes expected = Crypto::HmacSha1(DeriveMacKey(associated), stored.first(stored.size() - TagLength));
  return Crypto::ConstantTimeEquals(expected, stored.last(TagLength));
}

Bytes ValueCipher::DeriveMacKey(ByteView associated) const {
  return Crypto::Pbkdf2HmacSha1(associated, macSalt, 1, kMacKeyLength);
}

}  // namespace quenzo
