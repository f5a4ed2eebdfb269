#include "game/storage/secure/secure_prefs.h"

#include "engine/base/guard.h"
#include "engine/device/player_prefs.h"

namespace quenzo {
namespace {

constexpr char kKeyPrefix[] = "secure.";

}  // namespace

bool SecurePrefs::HasKey(const std::string& name) {
  return PlayerPrefs::HasKey(EncodeName(name));
}

std::string SecurePrefs::GetString(const std::string& name) {
  std::string value;
  Guard(nullptr, "reading a secure preference", [&] {
    const Bytes stored = Base64::Decode(PlayerPrefs::GetString(EncodeName(name)));
    if (const std::optional<Bytes> plain = valueCipher.Decrypt(stored, name)) value = BytesToText(*plain);
  });
  return value;
}

void SecurePrefs::SetString(const std::string& name, const std::string& value) {
  Guard(nullptr, "writing a secure preference",
        [&] { PlayerPrefs::SetString(EncodeName(name), Base64::Encode(valueCipher.Encrypt(value, name))); });
}

void SecurePrefs::DeleteKey(const std::string& name) {
  Guard(nullptr, "deleting a secure preference", [&] { PlayerPrefs::DeleteKey(EncodeName(name)); });
}

const std::string& SecurePrefs::EncodeName(const std::string& name) {
  const auto [entry, isNew] = nameCache.try_emplace(name);
  if (isNew) entry->second = kKeyPrefix + Base64::Encode(nameCipher.Encrypt(name));
  return entry->second;
}

}  // namespace quenzo
