// The cloud key-value store. It is the folder "cloud" of the profile, unless the setting `device.cloudFolder` names
// another; profiles that name the same one share it, even while both games run. Off platform 8 it holds nothing.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quenzo {

class CloudKeyValueStore {
 public:
  static constexpr const char* kFolderSetting = "device.cloudFolder";

  static bool HasKey(std::string_view key);
  static std::vector<std::string> Keys();
  // The empty text, or 0, for an absent key.
  static std::string GetString(std::string_view key);
  static int GetInt(std::string_view key);
  static void SetString(std::string_view key, std::string_view value);
  static void SetInt(std::string_view key, int value);
  static void Remove(std::string_view key);
};

}  // namespace quenzo
