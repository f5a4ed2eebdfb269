#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quenzo {

// `Storage`'s way to the keychain. The value comes before the key. A write answers whether it happened; one that the
// disk refused is also logged.
class KeychainBridge {
 public:
  // False when the item exists.
  static bool AddString(std::string_view value, std::string_view key);
  static bool SetString(std::string_view value, std::string_view key);
  // Nothing when there is no item; `IoError` when the keychain cannot be read.
  static std::optional<std::string> GetString(std::string_view key);
  static void Delete(std::string_view key);
  static void Reset();

  // These are for iOS. In the editor they do nothing, and anywhere else they throw `NotSupported`.
  // A missing or malformed item is a `FormatError`.
  static int GetInt(std::string_view key);
  static bool AddInt(int value, std::string_view key);
  static bool SetInt(int value, std::string_view key);
  static bool AddStringChecked(std::string_view value, std::string_view key);
  static bool SetStringChecked(std::string_view value, std::string_view key);
  static void DeleteChecked(std::string_view key);
};

}  // namespace quenzo
