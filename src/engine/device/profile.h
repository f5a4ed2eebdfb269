// The folder that holds everything one player's device remembers. Only one game at a time can have it open.
#pragma once

#include <filesystem>
#include <string>

namespace quenzo {

class KeyValueFile;

class Profile {
 public:
  // "quenzo" in the user's XDG data folder.
  static std::filesystem::path DefaultFolder();

  // Makes the folder if need be, and closes the profile that was open. Throws IoError, with a message fit for the
  // player, when another game has it, and ContentError when its settings.yaml is malformed.
  static void Open(const std::filesystem::path& folder);
  static void Close();

  // Without `Open`, as in a unit test, the first use opens a temporary profile that goes with the process.
  static const std::filesystem::path& folder();
  // The store in the subfolder of that name, for the device services.
  static KeyValueFile& Store(const std::string& name);
};

}  // namespace quenzo
