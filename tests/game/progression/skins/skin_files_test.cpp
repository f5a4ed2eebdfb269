#include "game/progression/skins/skin_files.h"

#include <filesystem>
#include <fstream>

#include "engine/device/profile.h"
#include "engine/render/texture_2d.h"
#include "support/log_watch.h"
#include "support/test_folders.h"

namespace quenzo {
namespace {

namespace fs = std::filesystem;

Ref<Texture2D> Filled(int width, int height, Color color) {
  const Ref<Texture2D> texture = Create<Texture2D>(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x)
      texture->SetPixel(x, y, color);
  }
  texture->Apply();
  return texture;
}

// A save takes the place of the old file whole and leaves no draft beside it; a file that stays is reported.
TEST(SkinFiles, ASaveReplacesTheOldFileAndADeleteSaysWhetherTheFileIsGone) {
  Profile::Open(TestFolders::Temporary());
  ASSERT_TRUE(SkinFiles::SavePng(Filled(64, 32, Color::red), "skin.png"));
  ASSERT_TRUE(SkinFiles::SavePng(Filled(12, 16, Color::blue), "skin.png"));
  const Ref<Texture2D> loaded = SkinFiles::LoadTexture("skin.png", 64, 32, true);
  EXPECT_EQ(loaded->width(), 12);
  EXPECT_EQ(loaded->height(), 16);
  EXPECT_EQ(loaded->GetPixel(3, 3), Color::blue);
  EXPECT_EQ(std::distance(fs::directory_iterator(SkinFiles::get_Folder()), fs::directory_iterator()), 1);

  EXPECT_TRUE(SkinFiles::Delete("skin.png"));
  EXPECT_FALSE(fs::exists(SkinFiles::GetPath("skin.png")));
  EXPECT_TRUE(SkinFiles::Delete("skin.png"));

  // A folder of that name, with something in it, cannot be deleted.
  fs::create_directories(SkinFiles::GetPath("stuck.png"));
  std::ofstream(SkinFiles::GetPath("stuck.png") / "inside") << "x";
  const ExpectedErrors refused("deleting the skin");
  EXPECT_FALSE(SkinFiles::Delete("stuck.png"));
  EXPECT_TRUE(fs::exists(SkinFiles::GetPath("stuck.png")));
}

// A name that would leave the folder is refused, and a file that is not there loads as a blank of the asked size.
TEST(SkinFiles, NamesStayInTheFolderAndAMissingFileLoadsBlank) {
  Profile::Open(TestFolders::Temporary());
  const ExpectedErrors refused("the skin");
  EXPECT_FALSE(SkinFiles::SavePng(Filled(4, 4, Color::red), "../escape.png"));
  EXPECT_FALSE(fs::exists(SkinFiles::get_Folder().parent_path() / "escape.png"));
  const Ref<Texture2D> blank = SkinFiles::LoadTexture("missing.png", 64, 32, false);
  EXPECT_EQ(blank->width(), 64);
  EXPECT_EQ(blank->height(), 32);
}

}  // namespace
}  // namespace quenzo
