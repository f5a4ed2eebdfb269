// Addresses and keys, by dotted name ("server.host"). What code sets wins over the profile's settings.yaml, and that
// over content/settings.yaml. Main thread only.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace quenzo {

class ContentNode;

class Settings {
 public:
  static bool Has(std::string_view name);
  // Without a fallback a missing setting throws KeyNotFound. One of the wrong type throws ContentError.
  static std::string GetString(std::string_view name);
  static std::string GetString(std::string_view name, std::string_view fallback);
  static int GetInt(std::string_view name);
  static int GetInt(std::string_view name, int fallback);
  static bool GetBool(std::string_view name, bool fallback = false);
  // For any other type; a null node when absent.
  static ContentNode Find(std::string_view name);

  // For this run only.
  static void Set(std::string_view name, std::string_view value);
  static void Set(std::string_view name, int value) { Set(name, std::to_string(value)); }
  // Forgets what code has set, as at the start of a run.
  static void ForgetWhatCodeSet();

  // Replaces the profile's layer; a file that does not exist overrides nothing.
  static void LoadOverrides(const std::filesystem::path& file);
};

}  // namespace quenzo
