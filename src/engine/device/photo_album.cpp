/*
 * Copies pictures into album folders of the profile, picking a free name first so that an earlier
 * picture stays.
 */
#include "engine/device/photo_album.h"

#include <fmt/format.h>

#include "engine/base/files.h"
#include "engine/device/profile.h"

namespace quenzo {

std::filesystem::path PhotoAlbum::Folder(std::string_view album) {
  return Files::Inside(Profile::folder() / "albums", album);
}

std::filesystem::path PhotoAlbum::AddImage(std::string_view album, const std::filesystem::path& image) {
  std::filesystem::path copy = Folder(album) / image.filename();
  for (int number = 2; std::filesystem::exists(copy); ++number) {
    // The number follows the original stem: with "shot.png" and "shot (2).png" taken, the copy
    // becomes "shot (3).png".
    copy.replace_filename(fmt::format("{} ({}){}", image.stem().string(), number, image.extension().string()));
  }
  Files::WriteAtomically(copy, Files::ReadBytes(image));
  return copy;
}

}  // namespace quenzo
