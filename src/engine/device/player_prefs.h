// The preference store: integers, floats and texts by key. A key holds one value of one type, and reading it as another
// gives the fallback. Every change is written through, so nothing is lost when the game is killed.
#pragma once

#include <string>
#include <string_view>

namespace quenzo {

class PlayerPrefs {
 public:
  static int GetInt(std::string_view key, int fallback = 0);
  static float GetFloat(std::string_view key, float fallback = 0);
  static std::string GetString(std::string_view key, std::string_view fallback = "");

  // These throw IoError when the disk refuses.
  static void SetInt(std::string_view key, int value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);

  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();

  // Waits until the changes so far would survive a power cut.
  static void Save();
};

}  // namespace quenzo
