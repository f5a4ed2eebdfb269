/*
 * Stores each preference under an enciphered name, with its value enciphered and encoded as
 * Base64. EncodeName gives the key for all access and remembers it, while the plain name also
 * serves as the value's associated bytes, which ties the value to that name. Reading deciphers
 * into a shared scratch buffer, copies the text out and then zeroes the buffer.
 */
#include "game/storage/secure/secure_prefs.h"

#include <fmt/format.h>

#include "engine/base/crypto.h"
#include "engine/base/guard.h"
#include "engine/device/player_prefs.h"

namespace quenzo {
namespace {

constexpr char kKeyPrefix[] = "secure.";

// Zeroes a buffer on every way out of the scope.
class WipeOnExit {
 public:
  explicit WipeOnExit(std::span<std::uint8_t> buffer) : buffer(buffer) {}
  WipeOnExit(const WipeOnExit&) = delete;
  ~WipeOnExit() { Crypto::Wipe(buffer); }

 private:
  std::span<std::uint8_t> buffer;
};

}  // namespace

bool SecurePrefs::HasKey(const std::string& name) {
  return PlayerPrefs::HasKey(EncodeName(name));
}

std::string SecurePrefs::GetString(const std::string& name) {
  std::string value;
  Guard(nullptr, "reading a secure preference", [&] {
    const Bytes stored = Base64::Decode(PlayerPrefs::GetString(EncodeName(name)));
    // Too short to hold even an empty value. Leaving here also keeps the length below from going
    // negative.
    if (stored.size() < ValueCipher::MinLength) return;
    const std::span<std::uint8_t> buffer =
        GetScratchBuffer(static_cast<std::ptrdiff_t>(stored.size() - ValueCipher::MinLength));
    // Created after GetScratchBuffer, which may replace `scratch`; an earlier span would point at
    // the old memory. It also runs when Decrypt throws.
    const WipeOnExit wipeBuffer(scratch);
    const std::optional<std::span<std::uint8_t>> plain = valueCipher.Decrypt(stored, name, buffer);
    if (plain) value = BytesToText(*plain);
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

std::span<std::uint8_t> SecurePrefs::GetScratchBuffer(std::ptrdiff_t length) {
  if (length < 0) throw ArgumentError(fmt::format("A scratch buffer cannot have {} bytes", length));
  if (scratch.size() < static_cast<size_t>(length)) {
    Crypto::Wipe(scratch);
    scratch = Bytes(static_cast<size_t>(length));
  }
  // The whole buffer is returned, so a request for 16 bytes after one for 64 still gives 64.
  // Growing it invalidates spans given out before.
  return scratch;
}

const std::string& SecurePrefs::EncodeName(const std::string& name) {
  const auto [entry, isNew] = nameCache.try_emplace(name);
  if (isNew) entry->second = kKeyPrefix + Base64::Encode(nameCipher.Encrypt(name));
  // Map entries do not move, so the reference holds until ClearNameCache.
  return entry->second;
}

}  // namespace quenzo
