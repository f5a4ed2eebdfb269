/*
 * Signs values with a keyed HMAC over the name's hash and the value's bytes, and keeps the
 * signature in the preferences. Signing and verifying share ComputeSignature and MakeStoredKey, so
 * a change to either makes signatures already stored fail. Ints pass through LittleEndian in both
 * directions, which fixes their byte order whatever the machine.
 */
#include "game/storage/secure/value_signatures.h"

#include <fmt/format.h>

#include "engine/base/crypto.h"
#include "engine/base/utf.h"
#include "engine/device/application.h"
#include "engine/device/player_prefs.h"
#include "engine/device/settings.h"
#include "game/core/platform/platform_info.h"

namespace quenzo {
namespace {

Bytes LittleEndian(uint32_t value) {
  Bytes bytes;
  // Lowest byte first: 258 gives 2, 1, 0, 0.
  for (int shift = 0; shift < 32; shift += 8) {
    bytes.push_back(static_cast<uint8_t>(value >> shift));
  }
  return bytes;
}

uint32_t NameHash(const std::string& name) {
  uint32_t hash = 0;
  for (const char16_t unit : Utf::ToUtf16(name)) {
    // Unsigned arithmetic wraps on overflow, so long names are fine. "ab" gives 97 * 31 + 98 =
    // 3105. The result enters stored signatures and must stay the same between runs, which
    // std::hash does not promise.
    hash = hash * 31 + unit;
  }
  return hash;
}

}  // namespace

ValueSignatures& ValueSignatures::get_Default() {
  static ValueSignatures instance(Base64::Decode(Settings::GetString("storage.signatureKey")));
  return instance;
}

void ValueSignatures::SignInt(const std::string& name, int value) const {
  SignBytes(name, LittleEndian(static_cast<uint32_t>(value)));
}

void ValueSignatures::SignBytes(const std::string& name, ByteView value) const {
  PlayerPrefs::SetString(MakeStoredKey(name), Base64::Encode(ComputeSignature(name, value)));
}

bool ValueSignatures::VerifyInt(const std::string& name, int value) const {
  return VerifyBytes(name, LittleEndian(static_cast<uint32_t>(value)));
}

bool ValueSignatures::VerifyBytes(const std::string& name, ByteView value) const {
  const std::optional<Bytes> stored = Base64::TryDecode(PlayerPrefs::GetString(MakeStoredKey(name)));
  return stored && Crypto::ConstantTimeEquals(*stored, ComputeSignature(name, value));
}

bool ValueSignatures::HasSignature(const std::string& name) {
  return PlayerPrefs::HasKey(MakeStoredKey(name));
}
void ValueSignatures::DeleteSignature(const std::string& name) {
  PlayerPrefs::DeleteKey(MakeStoredKey(name));
}

std::string ValueSignatures::MakeStoredKey(const std::string& name) {
  const auto platform = static_cast<RuntimePlatform>(PlatformInfo::get_Platform());
  // The editor keeps the name legible, so its signatures lie under other keys than those of the
  // running game.
  return fmt::format("signature.{}.{}", EnumName(platform), Application::isEditor() ? name : Base64::Encode(name));
}

Bytes ValueSignatures::ComputeSignature(const std::string& name, ByteView value) const {
  // The hash always fills four bytes, so name and value cannot run into each other. It also ties
  // the signature to the name: the same value under a name with another hash signs differently.
  Bytes message = LittleEndian(NameHash(name));
  message.insert(message.end(), value.begin(), value.end());
  return Crypto::HmacSha1(key, message);
}

}  // namespace quenzo
