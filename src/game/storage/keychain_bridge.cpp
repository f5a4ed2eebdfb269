/*
 * Passes strings to the device keychain and builds number and platform-checked forms on top. The
 * plain methods go straight to Keychain, while the checked ones ask HasKeychain first. A write
 * that meets an IoError logs it and answers false, whereas a read lets the error through to the
 * caller.
 */
#include "game/storage/keychain_bridge.h"

#include "engine/base/errors.h"
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/device/application.h"
#include "engine/device/keychain.h"
#include "game/core/platform/platform_info.h"

namespace quenzo {
namespace {

// Throws on other platforms instead of answering false, so that a missing keychain is not mistaken
// for a refused write.
bool HasKeychain() {
  if (PlatformInfo::get_Platform() == PlatformInfo::kIos) return true;
  if (Application::isEditor()) return false;
  throw NotSupported(fmt::format("Platform {} has no keychain", PlatformInfo::get_Platform()));
}

bool ReportRefusal(std::string_view key, const IoError& error) {
  Log::Error("\"{}\" could not be saved: {}", key, error.what());
  return false;
}

}  // namespace

bool KeychainBridge::AddString(std::string_view value, std::string_view key) {
  try {
    // An item that exists gives false without a log line; only an IoError is logged.
    return Keychain::Add(key, value);
  } catch (const IoError& error) {
    return ReportRefusal(key, error);
  }
}

bool KeychainBridge::SetString(std::string_view value, std::string_view key) {
  try {
    Keychain::Set(key, value);
    return true;
  } catch (const IoError& error) {
    return ReportRefusal(key, error);
  }
}

std::optional<std::string> KeychainBridge::GetString(std::string_view key) {
  return Keychain::Get(key);
}

void KeychainBridge::Delete(std::string_view key) {
  Keychain::Delete(key);
}

void KeychainBridge::Reset() {
  Keychain::Reset();
}

int KeychainBridge::GetInt(std::string_view key) {
  // A missing item becomes empty text, so it fails in Parse just as malformed text does. The 0 is
  // only for the editor.
  return HasKeychain() ? Parse<int>(GetString(key).value_or("")) : 0;
}

bool KeychainBridge::AddInt(int value, std::string_view key) {
  return AddStringChecked(std::to_string(value), key);
}

bool KeychainBridge::SetInt(int value, std::string_view key) {
  return SetStringChecked(std::to_string(value), key);
}

bool KeychainBridge::AddStringChecked(std::string_view value, std::string_view key) {
  return HasKeychain() && AddString(value, key);
}

bool KeychainBridge::SetStringChecked(std::string_view value, std::string_view key) {
  return HasKeychain() && SetString(value, key);
}

void KeychainBridge::DeleteChecked(std::string_view key) {
  if (HasKeychain()) Delete(key);
}

}  // namespace quenzo
