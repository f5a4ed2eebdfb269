/*
 * Derives an identifier and a key by hashing two settings, then signs data with HMAC-SHA256 under
 * that key.
 */
#include "game/core/records/keyed_hash_signer.h"

#include "engine/base/crypto.h"
#include "engine/device/settings.h"

namespace quenzo {
namespace {

constexpr size_t kIdentifierLength = 32;

}  // namespace

KeyedHashSigner::KeyedHashSigner()
    : identifier(Hex::Encode(Crypto::Sha256(Settings::GetString("signer.name"))).substr(0, kIdentifierLength)),
      key(Crypto::Sha256(Settings::GetString("signer.secret"))) {}

KeyedHashSigner::~KeyedHashSigner() {
  // Clears the key's bytes before their memory is given back.
  Crypto::Wipe(key);
}

Bytes KeyedHashSigner::Sign(ByteView data) const {
  return Crypto::HmacSha256(key, data);
}

}  // namespace quenzo
