#include "game/progression/skins/skin_files.h"

#include "engine/base/files.h"
#include "engine/base/guard.h"
#include "engine/device/photo_album.h"
#include "engine/device/profile.h"
#include "engine/render/texture_2d.h"

namespace quenzo {

std::filesystem::path SkinFiles::get_Folder() {
  return Profile::folder() / "skins";
}

std::filesystem::path SkinFiles::GetPath(const std::string& fileName) {
  return Files::Inside(get_Folder(), fileName);
}

Ref<Texture2D> SkinFiles::LoadTexture(const std::string& fileName, int width, int height, bool exactFormat) {
  const Ref<Texture2D> texture =
      Create<Texture2D>(width, height, exactFormat ? TextureFormat::ARGB32 : TextureFormat::RGBA32);
  Guard(nullptr, "loading the skin " + fileName, [&] { texture->LoadImage(Files::ReadBytes(GetPath(fileName))); });
  return texture;
}

bool SkinFiles::SavePng(const Ref<Texture2D>& texture, const std::string& fileName) {
  return Guard(nullptr, "saving the skin " + fileName,
               [&] { Files::WriteAtomically(GetPath(fileName), texture->EncodeToPNG()); });
}

bool SkinFiles::Delete(const std::string& fileName) {
  return Guard(nullptr, "deleting the skin " + fileName, [&] { std::filesystem::remove(GetPath(fileName)); });
}

void SkinFiles::SaveToPhotoAlbum(const std::filesystem::path& path) {
  Guard(nullptr, "saving to the photo album", [&] { PhotoAlbum::AddImage("Quenzo 3D Skins", path); });
}

}  // namespace quenzo
