#pragma once

#include <filesystem>
#include <string>

#include "engine/base/bytes.h"
#include "engine/base/ref.h"

namespace quenzo {

class Texture2D;

// Skins and capes as PNG files in the profile's skins folder. Failures are logged, and a name cannot leave the folder.
class SkinFiles {
 public:
  static std::filesystem::path get_Folder();
  // Throws `ArgumentError` for a name that would leave the folder. The path is handed to `OnFileSaved`.
  static std::filesystem::path GetPath(const std::string& fileName);
  // Where a platform learns of a skin file written for it to show; this one keeps no such index of pictures.
  static void OnFileSaved(const std::filesystem::path& path);

  // Blank, at the given size, when the file cannot be read.
  static Ref<Texture2D> LoadTexture(const std::string& fileName, int width, int height, bool exactFormat);
  // Whatever happens, an older file stays whole until the new one is. With `notify`, `OnFileSaved` hears of it after.
  static bool SavePng(const Ref<Texture2D>& texture, const std::string& fileName, bool notify = false);
  // Whether the file is gone.
  static bool Delete(const std::string& fileName);
  static void SaveToPhotoAlbum(const std::filesystem::path& path);
};

}  // namespace quenzo
