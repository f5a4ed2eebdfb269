/*
 * Loads, saves and deletes PNG files in the profile's skins folder. Each file name goes through
 * GetPath, which confines it to that folder, and the work runs inside Guard, so that a failure
 * becomes a result and not an exception for the caller.
 */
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
  std::filesystem::path path = Files::Inside(get_Folder(), fileName);
  OnFileSaved(path);
  return path;
}

void SkinFiles::OnFileSaved(const std::filesystem::path&) {}

Ref<Texture2D> SkinFiles::LoadTexture(const std::string& fileName, int width, int height, bool exactFormat) {
  const Ref<Texture2D> texture =
      Create<Texture2D>(width, height, exactFormat ? TextureFormat::ARGB32 : TextureFormat::RGBA32);
  // The texture exists before the guarded read, so the caller gets one even when reading fails.
  Guard(nullptr, "loading the skin " + fileName, [&] { texture->LoadImage(Files::ReadBytes(GetPath(fileName))); });
  return texture;
}

bool SkinFiles::SavePng(const Ref<Texture2D>& texture, const std::string& fileName, bool notify) {
  // Declared outside the guarded step so that it can be used afterwards; it stays empty if GetPath
  // throws, and then no notice follows.
  std::filesystem::path path;
  const bool saved = Guard(nullptr, "saving the skin " + fileName, [&] {
    path = GetPath(fileName);
    Files::WriteAtomically(path, texture->EncodeToPNG());
  });
  if (notify && !path.empty()) OnFileSaved(path);
  return saved;
}

bool SkinFiles::Delete(const std::string& fileName) {
  // Removing a file that does not exist is no error, so that counts as success too.
  return Guard(nullptr, "deleting the skin " + fileName, [&] { std::filesystem::remove(GetPath(fileName)); });
}

void SkinFiles::SaveToPhotoAlbum(const std::filesystem::path& path) {
  Guard(nullptr, "saving to the photo album", [&] { PhotoAlbum::AddImage("Quenzo 3D Skins", path); });
}

}  // namespace quenzo
