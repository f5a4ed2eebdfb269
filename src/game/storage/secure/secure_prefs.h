#pragma once

#include <cstddef>
#include <map>
#include <span>
#include <string>

#include "game/storage/secure/ciphers.h"

namespace quenzo {

// Preference texts that can be neither read nor edited outside the game: names and values are both enciphered. Errors
// are logged and swallowed.
class SecurePrefs {
 public:
  // Throws ArgumentError for a secret of fewer than 32 bytes.
  explicit SecurePrefs(ByteView secret) : nameCipher(secret), valueCipher(secret) {}

  bool HasKey(const std::string& name);
  // Empty when absent, edited, or written under another name or secret.
  std::string GetString(const std::string& name);
  void SetString(const std::string& name, const std::string& value);
  void DeleteKey(const std::string& name);

  // The preference key under which the entry is kept.
  const std::string& EncodeName(const std::string& name);
  // Drops the scratch buffer too.
  void ClearNameCache() {
    nameCache.clear();
    scratch = {};
  }

  // Reused for each value deciphered, and zeroed whole after every use, so that no value read stays in memory here.
  // At least `length` bytes; throws ArgumentError for a negative length.
  std::span<std::uint8_t> GetScratchBuffer(std::ptrdiff_t length);

 private:
  std::map<std::string, std::string> nameCache;
  Bytes scratch;
  NameCipher nameCipher;
  ValueCipher valueCipher;
};

}  // namespace quenzo
