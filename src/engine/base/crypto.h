// Hashes, ciphers, signatures and secure random bytes.
#pragma once

#include <memory>

#include "engine/base/bytes.h"
#include "engine/base/errors.h"

struct evp_pkey_st;

namespace quenzo {

class CryptoError : public Error {
 public:
  using Error::Error;
};

namespace Crypto {

Bytes Md5(ByteView data);
Bytes Sha1(ByteView data);
Bytes Sha256(ByteView data);
Bytes HmacSha1(ByteView key, ByteView data);
Bytes HmacSha256(ByteView key, ByteView data);
Bytes Pbkdf2HmacSha1(ByteView password, ByteView salt, int iterations, std::size_t length);

// AES-256 with 128-bit cipher feedback, padded by PKCS#7 although the mode does not need it. The key has 32 bytes and
// the IV 16. Bad padding throws CryptoError. Whatever was deciphered or copied of the plain text is zeroed before any
// error leaves.
Bytes AesCfbEncrypt(ByteView key, ByteView iv, ByteView plain);
Bytes AesCfbDecrypt(ByteView key, ByteView iv, ByteView cipher);
// Deciphers into `plain`, which needs room for the whole ciphertext, and gives the length of the text. The padding
// after it is zeroed, and on an error all of `plain` that was written.
std::size_t AesCfbDecrypt(ByteView key, ByteView iv, ByteView cipher, std::span<std::uint8_t> plain);

Bytes RandomBytes(std::size_t count);
// The time taken says nothing of where the two differ.
bool ConstantTimeEquals(ByteView a, ByteView b);
// Zeroes a secret in a way the optimiser cannot drop.
void Wipe(std::span<std::uint8_t> secret);

}  // namespace Crypto

// An RSA key pair that signs by PKCS#1 v1.5 over SHA-1. Copies share the key.
class RsaKey {
 public:
  static RsaKey Generate(int bits);
  // The little-endian "RSA2" private-key blob: 308 bytes for a 512-bit key. Throws CryptoError for anything else.
  static RsaKey FromPrivateBlob(ByteView blob);
  Bytes ToPrivateBlob() const;

  Bytes SignSha1(ByteView data) const;
  bool VerifySha1(ByteView data, ByteView signature) const;

 private:
  explicit RsaKey(evp_pkey_st* key);

  std::shared_ptr<evp_pkey_st> key_;
};

// An Ed25519 key. A private one is kept as its 32-byte seed; a public one is 32 bytes too, and signatures are 64.
// Copies share the key.
class Ed25519Key {
 public:
  static constexpr std::size_t kKeySize = 32;
  static constexpr std::size_t kSignatureSize = 64;

  static Ed25519Key Generate();
  // These throw CryptoError for bytes that are not such a key.
  static Ed25519Key FromSeed(ByteView seed);
  static Ed25519Key FromPublicKey(ByteView publicKey);

  bool HasPrivateKey() const { return private_; }
  // Throws CryptoError without the private key.
  Bytes Seed() const;
  Bytes PublicKey() const;

  // Throws CryptoError without the private key.
  Bytes Sign(ByteView data) const;
  bool Verify(ByteView data, ByteView signature) const;

 private:
  Ed25519Key(evp_pkey_st* key, bool hasPrivate);

  std::shared_ptr<evp_pkey_st> key_;
  bool private_ = false;
};

// An X25519 key pair for agreeing a secret with a peer over an open line: each side sends its public half, and each
// finds the same 32 bytes from its own private half and the other's public one. Copies share the key.
class X25519Key {
 public:
  static constexpr std::size_t kKeySize = 32;

  static X25519Key Generate();
  // These throw CryptoError for bytes that are not such a key.
  static X25519Key FromPrivateKey(ByteView privateKey);
  static X25519Key FromPublicKey(ByteView publicKey);

  Bytes PublicKey() const;
  // The secret shared with the owner of `peerPublic`. Throws CryptoError without the private half, and for a peer's
  // key that would make the secret known to everybody (one of small order, whose secret is all zeros).
  Bytes Agree(ByteView peerPublic) const;

 private:
  X25519Key(evp_pkey_st* key, bool hasPrivate);

  std::shared_ptr<evp_pkey_st> key_;
  bool private_ = false;
};

}  // namespace quenzo
