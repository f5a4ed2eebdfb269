/*
 * Feeds encoded pictures to a texture and reads the result back through its size and pixels, with
 * row 0 at the bottom. A picture that loads replaces the texture's size, one that is refused
 * leaves the width as it was, and a block that does not fit throws.
 */
#include "engine/render/texture_2d.h"

#include "engine/base/errors.h"
#include "engine/base/files.h"
#include "support/test_folders.h"

namespace quenzo {
namespace {

TEST(Texture2D, APngKeepsItsSizeTexelsAndWhichWayIsUp) {
  const Ref<Texture2D> original = Create<Texture2D>(3, 2);
  original->SetPixels(1, 0, 2, 1, {Color::red, Color::clear});

  const Ref<Texture2D> copy = Create<Texture2D>(8, 8);
  ASSERT_TRUE(copy->LoadImage(original->EncodeToPNG()));
  EXPECT_EQ(copy->width(), 3);
  EXPECT_EQ(copy->GetPixels32(), original->GetPixels32());
  EXPECT_EQ(copy->GetPixel(1, 0), Color::red);
  // Coordinates past the edges wrap round: -2 + 3 is 1 and 2 - 2 is 0, the red texel again.
  EXPECT_EQ(copy->GetPixel(-2, 2), Color::red);
}

TEST(Texture2D, AJpegIsReadWithItsTopRowOnTop) {
  const Ref<Texture2D> texture = Create<Texture2D>(8, 8);
  ASSERT_TRUE(texture->LoadImage(Files::ReadBytes(TestFolders::Project() / "tests/engine/render/red_over_blue.jpg")));
  EXPECT_EQ(texture->width(), 16);
  EXPECT_EQ(texture->height(), 16);
  // Row 2 lies in the lower half and row 13 in the upper; 0.9 rather than 1 allows for JPEG's
  // loss.
  EXPECT_GT(texture->GetPixel(3, 2).b, 0.9f);
  EXPECT_GT(texture->GetPixel(3, 13).r, 0.9f);
}

TEST(Texture2D, BadPicturesAreRefusedAndChangeNothing) {
  const std::vector<uint8_t> good = Image::Filled(16, 16, Color::green).EncodePng();
  const int tooWide = Image::kMaxSide + 1;
  // No bytes, bytes that are no picture, a PNG cut in half, and a whole one a single texel too
  // wide.
  const std::vector<uint8_t> cases[] = {
      {},
      {'n', 'o', 'p', 'e'},
      {good.begin(), good.begin() + good.size() / 2},
      Image{tooWide, 1, std::vector<Color32>(tooWide)}.EncodePng(),
  };
  const Ref<Texture2D> texture = Create<Texture2D>(8, 8);
  for (const std::vector<uint8_t>& bytes : cases) {
    EXPECT_FALSE(texture->LoadImage(bytes));
    EXPECT_EQ(texture->width(), 8);
  }
}

TEST(Texture2D, BlocksThatDoNotFitThrow) {
  const Ref<Texture2D> texture = Create<Texture2D>(4, 4);
  EXPECT_THROW(texture->GetPixels(2, 2, 3, 1), ArgumentError);
  EXPECT_THROW(texture->GetPixels(-1, 0, 1, 1), ArgumentError);
  // Two by two needs four colours and gets one.
  EXPECT_THROW(texture->SetPixels(0, 0, 2, 2, {Color::red}), ArgumentError);
}

}  // namespace
}  // namespace quenzo
