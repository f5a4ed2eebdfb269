/*
 * Writes two entries to the inner store for each value: the value itself, and an RSA signature
 * under a key derived from the salt and the value's key. Verifying rebuilds the signed text from
 * the stored value and checks it against that second entry. The salt, the separator and the layout
 * of the text must therefore stay the same between runs.
 */
#include "game/core/records/signed_store.h"

#include <fmt/format.h>

namespace quenzo {
namespace {

constexpr char kSeparator = '|';

void RefuseReserved(const std::string& key) {
  if (key.starts_with(kSeparator)) throw ArgumentError("The key " + key + " is reserved for signatures");
}

}  // namespace

SignedStore::SignedStore(std::unique_ptr<DictionaryAdapter> inner, RsaKey signer, std::string salt)
    : inner(std::move(inner)), signer(std::move(signer)), salt(std::move(salt)) {}

void SignedStore::Set(const std::string& key, const std::string& value) {
  RefuseReserved(key);
  inner->Set(key, value);
  inner->Set(SignatureKey(key), Sign(key, value));
}

bool SignedStore::Remove(const std::string& key) {
  RefuseReserved(key);
  // The signature goes as well; the answer depends on the value's own entry alone.
  inner->Remove(SignatureKey(key));
  return inner->Remove(key);
}

bool SignedStore::Verify(const std::string& key) const {
  const std::string expected = SignedText(key, get_Item(key));
  const std::optional<std::string> entry = inner->TryGetValue(SignatureKey(key));
  // A signature that is missing or is not Base64 makes the check fail rather than throw.
  const std::optional<Bytes> signature = entry ? Base64::TryDecode(*entry) : std::nullopt;
  return signature && signer.VerifySha1(expected, *signature);
}

std::string SignedStore::SignatureKey(const std::string& key) const {
  return fmt::format("{0}signature{0}{1}", kSeparator, Base64::Encode(Crypto::Sha1(salt + kSeparator + key)));
}

std::string SignedStore::Sign(const std::string& key, const std::string& value) const {
  return Base64::Encode(signer.SignSha1(SignedText(key, value)));
}

// The key's length keeps part of a value from passing as part of its key.
std::string SignedStore::SignedText(const std::string& key, const std::string& value) const {
  // With salt "s", key "ab" and value "c" this gives "s|2:ab|c".
  return fmt::format("{1}{0}{2}:{3}{0}{4}", kSeparator, salt, key.size(), key, value);
}

}  // namespace quenzo
