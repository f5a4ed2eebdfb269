/*
 * Stores texts in a key-value store of the open profile, in a folder named after the service. Add
 * and Update differ in whether the key must be absent or present; both then write through Set.
 */
#include "engine/device/keychain.h"

#include "engine/device/key_value_file.h"
#include "engine/device/profile.h"

namespace quenzo {
namespace {

KeyValueFile& Store() {
  static const std::string kFolder = std::string("keychain/") + Keychain::kService;
  return Profile::Store(kFolder);
}

}  // namespace

bool Keychain::Add(std::string_view key, std::string_view value) {
  if (Store().Has(key)) return false;
  Set(key, value);
  return true;
}

bool Keychain::Update(std::string_view key, std::string_view value) {
  if (!Store().Has(key)) return false;
  Set(key, value);
  return true;
}

void Keychain::Set(std::string_view key, std::string_view value) {
  Store().Set(key, value);
}

std::optional<std::string> Keychain::Get(std::string_view key) {
  // Asking Has first keeps an item with an empty text apart from a missing one.
  if (!Store().Has(key)) return std::nullopt;
  return Store().Get(key).ToText();
}

void Keychain::Delete(std::string_view key) {
  Store().Remove(key);
}

void Keychain::Reset() {
  Store().Clear();
}

}  // namespace quenzo
