/*
 * Wraps OpenSSL's hashes, key derivation, AES and the RSA, Ed25519 and X25519 keys in functions
 * that take byte views and return byte vectors. Library objects go into Own as soon as they are
 * made, or into a key class that does so, and are freed on every way out. Library calls that fail
 * pass through Check, which turns them into a CryptoError, while a signature that does not match
 * is a plain false. Buffers that held plaintext or secrets are wiped on several paths before an
 * exception leaves, so the order of wiping and throwing matters.
 */
#include "engine/base/crypto.h"

#include <openssl/decoder.h>
#include <openssl/encoder.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <openssl/rsa.h>

#include <algorithm>
#include <optional>

namespace quenzo {
namespace {

constexpr std::size_t kAesKeySize = 32;
constexpr std::size_t kAesBlockSize = 16;
// The name under which OpenSSL's encoders and decoders know this format; export and import must
// use the same one.
constexpr const char* kBlobFormat = "MSBLOB";

// The values are passed straight to EVP_CipherInit_ex, where 1 enciphers and 0 deciphers, so they
// must not be renumbered.
enum class Direction { Decrypt = 0, Encrypt = 1 };

// OpenSSL queues its errors per thread. Clearing the queue keeps this failure from showing up in a
// later, unrelated call; the caller gets only the text in `failure`.
void Check(bool succeeded, const char* failure) {
  if (succeeded) return;
  ERR_clear_error();
  throw CryptoError(failure);
}

// Takes ownership at once and throws on null, so callers can use the result unchecked.
template <class T>
std::unique_ptr<T, void (*)(T*)> Own(T* object, void (*release)(T*)) {
  Check(object != nullptr, "the cryptography library is out of resources");
  return {object, release};
}

int SizeOf(ByteView data) {
  return static_cast<int>(data.size());
}

// The library takes a null key for "no key", which is not the same as an empty one.
const char* KeyData(ByteView key) {
  return key.empty() ? "" : reinterpret_cast<const char*>(key.data());
}

Bytes Digest(const EVP_MD* algorithm, ByteView data) {
  Bytes digest(EVP_MD_get_size(algorithm));
  Check(EVP_Digest(data.data(), data.size(), digest.data(), nullptr, algorithm, nullptr) == 1, "hashing failed");
  return digest;
}

Bytes Hmac(const EVP_MD* algorithm, ByteView key, ByteView data) {
  Bytes tag(EVP_MD_get_size(algorithm));
  Check(HMAC(algorithm, KeyData(key), SizeOf(key), data.data(), data.size(), tag.data(), nullptr), "hashing failed");
  return tag;
}

// Deciphers or enciphers `input` into `output`, which may be the same bytes and has room for all of them.
void AesCfb(Direction direction, ByteView key, ByteView iv, ByteView input, std::span<std::uint8_t> output) {
  Check(key.size() == kAesKeySize && iv.size() == kAesBlockSize, "AES-256 needs a 32-byte key and a 16-byte IV");
  Check(output.size() >= input.size(), "the output has no room for the whole ciphertext");
  const auto context = Own(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  const int mode = static_cast<int>(direction);
  Check(EVP_CipherInit_ex(context.get(), EVP_aes_256_cfb128(), nullptr, key.data(), iv.data(), mode) == 1,
        "AES failed");
  // CFB works as a stream: one update call yields exactly as many bytes as it is given, so there
  // is no final call and `written` is not needed.
  int written = 0;
  Check(EVP_CipherUpdate(context.get(), output.data(), &written, input.data(), SizeOf(input)) == 1, "AES failed");
}

// The length of the text that the padding at the end of `plain` leaves, or nothing when the padding is not whole.
std::optional<std::size_t> UnpaddedLength(std::span<const std::uint8_t> plain) {
  // Needs at least one whole block, or back() and end() - padding would leave the data;
  // AesCfbDecrypt makes sure of that. The last byte says how many padding bytes there are, and
  // each of them must hold that same value. 32 bytes ending in twelve bytes of value 12 leave 20.
  const std::uint8_t padding = plain.back();
  if (padding < 1 || padding > kAesBlockSize) return std::nullopt;
  if (std::count(plain.end() - padding, plain.end(), padding) != padding) return std::nullopt;
  return plain.size() - padding;
}

}  // namespace

namespace Crypto {

Bytes Md5(ByteView data) {
  return Digest(EVP_md5(), data);
}
Bytes Sha1(ByteView data) {
  return Digest(EVP_sha1(), data);
}
Bytes Sha256(ByteView data) {
  return Digest(EVP_sha256(), data);
}
Bytes HmacSha1(ByteView key, ByteView data) {
  return Hmac(EVP_sha1(), key, data);
}
Bytes HmacSha256(ByteView key, ByteView data) {
  return Hmac(EVP_sha256(), key, data);
}

// `length` alone sets how many bytes are derived. An empty password goes through KeyData, like an
// empty HMAC key.
Bytes Pbkdf2HmacSha1(ByteView password, ByteView salt, int iterations, std::size_t length) {
  Bytes key(length);
  const int status = PKCS5_PBKDF2_HMAC_SHA1(KeyData(password), SizeOf(password), salt.data(), SizeOf(salt), iterations,
                                            SizeOf(key), key.data());
  Check(status == 1, "key derivation failed");
  return key;
}

Bytes AesCfbEncrypt(ByteView key, ByteView iv, ByteView plain) {
  // Between 1 and 16 bytes are added, each holding their count: 20 bytes get 12 more, and 32 bytes
  // get a full block of 16. Adding a block even when the length already fits means the last byte
  // is padding in every case, so it can be removed without guessing.
  const std::size_t padding = kAesBlockSize - plain.size() % kAesBlockSize;
  Bytes data(plain.size() + padding, static_cast<std::uint8_t>(padding));
  std::copy(plain.begin(), plain.end(), data.begin());
  try {
    // Enciphers in place. The key and IV sizes are checked inside this call too, so on a wrong
    // size `data` still holds the plaintext and has to be wiped.
    AesCfb(Direction::Encrypt, key, iv, data, data);
  } catch (...) {
    Wipe(data);
    throw;
  }
  return data;
}

Bytes AesCfbDecrypt(ByteView key, ByteView iv, ByteView cipher) {
  Bytes data(cipher.size());
  // The inner call needs room for the padding as well, so the buffer starts at the full ciphertext
  // length and is cut down afterwards. Shrinking a vector does not clear its memory; the inner
  // call has already wiped the tail.
  data.resize(AesCfbDecrypt(key, iv, cipher, data));
  return data;
}

// Deciphers into the caller's buffer, which must be as long as the ciphertext, padding included,
// and returns the length of the text. The bytes from there to the ciphertext's length are zeroed,
// and any beyond that are left untouched.
std::size_t AesCfbDecrypt(ByteView key, ByteView iv, ByteView cipher, std::span<std::uint8_t> plain) {
  Check(!cipher.empty() && cipher.size() % kAesBlockSize == 0, "the ciphertext is not made of whole blocks");
  // The buffer may turn out too small, which AesCfb reports only later; taking the smaller size
  // keeps this view within bounds until then.
  const std::span<std::uint8_t> deciphered = plain.first(std::min(plain.size(), cipher.size()));
  try {
    AesCfb(Direction::Decrypt, key, iv, cipher, plain);
  } catch (...) {
    Wipe(deciphered);
    throw;
  }
  const std::optional<std::size_t> length = UnpaddedLength(deciphered);
  if (!length) {
    // Wiped before the throw, so a failed call leaves no deciphered bytes with the caller.
    // Check(false) always throws, so `length` has a value below.
    Wipe(deciphered);
    Check(false, "the padding is invalid");
  }
  Wipe(deciphered.subspan(*length));
  return *length;
}

Bytes RandomBytes(std::size_t count) {
  Bytes data(count);
  // A count of zero gives an empty result without asking the library.
  Check(data.empty() || RAND_bytes(data.data(), SizeOf(data)) == 1, "no secure random bytes are available");
  return data;
}

bool ConstantTimeEquals(ByteView a, ByteView b) {
  // Differing lengths return at once, so the time taken can show the length but does not depend on
  // where the contents differ.
  return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

void Wipe(std::span<std::uint8_t> secret) {
  // Unlike a plain memset, this is not optimised away when the buffer is never read again.
  OPENSSL_cleanse(secret.data(), secret.size());
}

}  // namespace Crypto

// Becomes the owner of `key`. A failed generation hands over null, which Own turns into an
// exception.
RsaKey::RsaKey(EVP_PKEY* key) : key_(Own(key, &EVP_PKEY_free)) {}

RsaKey RsaKey::Generate(int bits) {
  return RsaKey(EVP_RSA_gen(bits));
}

RsaKey RsaKey::FromPrivateBlob(ByteView blob) {
  // The decoder keeps this address and fills it in on success; from then on the RsaKey below owns
  // the key.
  EVP_PKEY* key = nullptr;
  const auto decoder =
      Own(OSSL_DECODER_CTX_new_for_pkey(&key, kBlobFormat, nullptr, "RSA", EVP_PKEY_KEYPAIR, nullptr, nullptr),
          &OSSL_DECODER_CTX_free);
  // The decoder advances the pointer and reduces the size as it reads, so it works on copies.
  const std::uint8_t* data = blob.data();
  std::size_t size = blob.size();
  Check(OSSL_DECODER_from_data(decoder.get(), &data, &size) == 1, "the bytes are not an RSA key blob");
  return RsaKey(key);
}

Bytes RsaKey::ToPrivateBlob() const {
  const auto encoder = Own(OSSL_ENCODER_CTX_new_for_pkey(key_.get(), EVP_PKEY_KEYPAIR, kBlobFormat, nullptr, nullptr),
                           &OSSL_ENCODER_CTX_free);
  // Starting from null makes the encoder allocate the buffer itself. It holds the private key,
  // hence the freeing call that clears it first.
  std::uint8_t* data = nullptr;
  std::size_t size = 0;
  Check(OSSL_ENCODER_to_data(encoder.get(), &data, &size) == 1, "the RSA key cannot be exported");
  Bytes blob(data, data + size);
  OPENSSL_clear_free(data, size);
  return blob;
}

Bytes RsaKey::SignSha1(ByteView data) const {
  const auto context = Own(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
  Check(EVP_DigestSignInit(context.get(), nullptr, EVP_sha1(), nullptr, key_.get()) == 1, "signing failed");
  // An RSA signature is as long as the modulus, 256 bytes for a 2048-bit key, so the buffer is
  // exactly filled. With no padding set, OpenSSL uses PKCS #1 v1.5.
  Bytes signature(EVP_PKEY_get_size(key_.get()));
  std::size_t size = signature.size();
  Check(EVP_DigestSign(context.get(), signature.data(), &size, data.data(), data.size()) == 1, "signing failed");
  return signature;
}

bool RsaKey::VerifySha1(ByteView data, ByteView signature) const {
  const auto context = Own(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
  Check(EVP_DigestVerifyInit(context.get(), nullptr, EVP_sha1(), nullptr, key_.get()) == 1, "verifying failed");
  // 1 means a match; 0 and negative values, such as for a signature that is malformed, all count
  // as no match. These leave errors in the queue, which is cleared here because Check does not
  // run.
  const int status = EVP_DigestVerify(context.get(), signature.data(), signature.size(), data.data(), data.size());
  ERR_clear_error();
  return status == 1;
}

// The flag records which half was given, so that Seed and Sign can refuse a public key with a
// clear message before calling the library.
Ed25519Key::Ed25519Key(EVP_PKEY* key, bool hasPrivate) : key_(Own(key, &EVP_PKEY_free)), private_(hasPrivate) {}

Ed25519Key Ed25519Key::Generate() {
  // Any 32 bytes are a valid seed, so random ones need no further test.
  return FromSeed(Crypto::RandomBytes(kKeySize));
}

Ed25519Key Ed25519Key::FromSeed(ByteView seed) {
  Check(seed.size() == kKeySize, "an Ed25519 seed has 32 bytes");
  EVP_PKEY* key = EVP_PKEY_new_raw_private_key(EVP_PKEY_ED25519, nullptr, seed.data(), seed.size());
  Check(key != nullptr, "the bytes are not an Ed25519 seed");
  return Ed25519Key(key, true);
}

Ed25519Key Ed25519Key::FromPublicKey(ByteView publicKey) {
  Check(publicKey.size() == kKeySize, "an Ed25519 public key has 32 bytes");
  EVP_PKEY* key = EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, publicKey.data(), publicKey.size());
  Check(key != nullptr, "the bytes are not an Ed25519 public key");
  return Ed25519Key(key, false);
}

Bytes Ed25519Key::Seed() const {
  Check(private_, "a public key has no seed");
  Bytes seed(kKeySize);
  std::size_t size = seed.size();
  Check(EVP_PKEY_get_raw_private_key(key_.get(), seed.data(), &size) == 1 && size == kKeySize,
        "the Ed25519 key cannot be exported");
  return seed;
}

// Works for both kinds of key, since the library derives the public half when a key is made from
// its seed.
Bytes Ed25519Key::PublicKey() const {
  Bytes key(kKeySize);
  std::size_t size = key.size();
  Check(EVP_PKEY_get_raw_public_key(key_.get(), key.data(), &size) == 1 && size == kKeySize,
        "the Ed25519 key cannot be exported");
  return key;
}

// Ed25519 hashes the message itself, so no digest is named.
Bytes Ed25519Key::Sign(ByteView data) const {
  Check(private_, "a public key cannot sign");
  const auto context = Own(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
  Check(EVP_DigestSignInit(context.get(), nullptr, nullptr, nullptr, key_.get()) == 1, "signing failed");
  Bytes signature(kSignatureSize);
  std::size_t size = signature.size();
  Check(EVP_DigestSign(context.get(), signature.data(), &size, data.data(), data.size()) == 1, "signing failed");
  return signature;
}

bool Ed25519Key::Verify(ByteView data, ByteView signature) const {
  // A signature of the wrong length is a false one, not an error, so nothing is thrown.
  if (signature.size() != kSignatureSize) return false;
  const auto context = Own(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
  Check(EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key_.get()) == 1, "verifying failed");
  const int status = EVP_DigestVerify(context.get(), signature.data(), signature.size(), data.data(), data.size());
  ERR_clear_error();
  return status == 1;
}

X25519Key::X25519Key(EVP_PKEY* key, bool hasPrivate) : key_(Own(key, &EVP_PKEY_free)), private_(hasPrivate) {}

X25519Key X25519Key::Generate() {
  Bytes secret = Crypto::RandomBytes(kKeySize);
  // The secret is wiped on both ways out, as the key made from it keeps its own copy.
  const auto wipe = [&] { Crypto::Wipe(secret); };
  try {
    X25519Key key = FromPrivateKey(secret);
    wipe();
    return key;
  } catch (...) {
    wipe();
    throw;
  }
}

X25519Key X25519Key::FromPrivateKey(ByteView privateKey) {
  Check(privateKey.size() == kKeySize, "an X25519 private key has 32 bytes");
  EVP_PKEY* key = EVP_PKEY_new_raw_private_key(EVP_PKEY_X25519, nullptr, privateKey.data(), privateKey.size());
  Check(key != nullptr, "the bytes are not an X25519 private key");
  return X25519Key(key, true);
}

X25519Key X25519Key::FromPublicKey(ByteView publicKey) {
  Check(publicKey.size() == kKeySize, "an X25519 public key has 32 bytes");
  EVP_PKEY* key = EVP_PKEY_new_raw_public_key(EVP_PKEY_X25519, nullptr, publicKey.data(), publicKey.size());
  Check(key != nullptr, "the bytes are not an X25519 public key");
  return X25519Key(key, false);
}

Bytes X25519Key::PublicKey() const {
  Bytes key(kKeySize);
  std::size_t size = key.size();
  Check(EVP_PKEY_get_raw_public_key(key_.get(), key.data(), &size) == 1 && size == kKeySize,
        "the X25519 key cannot be exported");
  return key;
}

// Both sides arrive at the same bytes: a.Agree(b.PublicKey()) equals b.Agree(a.PublicKey()). A
// peer key that is not 32 bytes long is refused by FromPublicKey.
Bytes X25519Key::Agree(ByteView peerPublic) const {
  Check(private_, "a public key agrees on nothing");
  const X25519Key peer = FromPublicKey(peerPublic);
  const auto context = Own(EVP_PKEY_CTX_new(key_.get(), nullptr), &EVP_PKEY_CTX_free);
  Check(EVP_PKEY_derive_init(context.get()) == 1 && EVP_PKEY_derive_set_peer(context.get(), peer.key_.get()) == 1,
        "the X25519 agreement failed");
  Bytes secret(kKeySize);
  std::size_t size = secret.size();
  const bool derived = EVP_PKEY_derive(context.get(), secret.data(), &size) == 1 && size == kKeySize;
  // The library refuses an all-zero secret itself; this says so whatever its version.
  const bool zero = std::ranges::all_of(secret, [](std::uint8_t byte) { return byte == 0; });
  // A peer key of small order gives zero whatever the private key is, so such a result would be no
  // secret. The buffer starts zeroed, so a derivation that wrote nothing ends here as well.
  if (!derived || zero) {
    Crypto::Wipe(secret);
    Check(false, "the peer's X25519 key is of small order");
  }
  return secret;
}

}  // namespace quenzo
