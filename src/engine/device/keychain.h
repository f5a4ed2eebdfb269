// The keychain: texts by key, readable only by the profile's owner and kept apart from the preferences. A write that
// has returned survives the death of the game; one that the disk refuses throws IoError.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quenzo {

class Keychain {
 public:
  static constexpr const char* kService = "com.quenzo3d.keychainservice";

  // False, changing nothing, when the item exists.
  static bool Add(std::string_view key, std::string_view value);
  // False, changing nothing, when the item is missing.
  static bool Update(std::string_view key, std::string_view value);
  static void Set(std::string_view key, std::string_view value);
  static std::optional<std::string> Get(std::string_view key);
  static void Delete(std::string_view key);
  static void Reset();
};

}  // namespace quenzo
