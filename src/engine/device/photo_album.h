// The photo library: each album is a folder under "albums" in the profile.
#pragma once

#include <filesystem>
#include <string_view>

namespace quenzo {

class PhotoAlbum {
 public:
  static std::filesystem::path Folder(std::string_view album);
  // Copies the picture in, never over an earlier one, and answers where it went. Throws IoError.
  static std::filesystem::path AddImage(std::string_view album, const std::filesystem::path& image);
};

}  // namespace quenzo
