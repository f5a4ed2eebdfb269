/*
 * Draws small pictures from recipes and looks at their texels. Drawn parses the YAML, hands it as
 * JSON to DrawPicture and decodes the PNG bytes that come back, so the recipe tests rest on the
 * encoder and decoder agreeing. The first test checks that agreement by itself, with no recipe.
 * The last one draws the recipe files found under the content roots.
 */
#include "server/backend/pictures.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/base/content_node.h"
#include "engine/base/errors.h"
#include "engine/base/png.h"
#include "engine/render/image.h"

namespace quenzo::server {
namespace {

Image Drawn(std::string_view yaml) {
  const Bytes png = DrawPicture(ContentNode::Parse(yaml).ToJson());
  std::optional<Image> image = Image::Decode(png);
  if (!image) throw FormatError("the drawn picture does not decode");
  return std::move(*image);
}

TEST(Png, RoundTripsThroughTheDecoderWhateverItsSize) {
  for (const auto [width, height] : {std::pair{1, 1}, {3, 2}, {200, 120}}) {
    std::vector<Color32> texels;
    for (int i = 0; i < width * height; ++i) {
      // Red changes at each texel and green at each seventh, so swapped rows or columns show up.
      // Alpha stays between 128 and 227, so it has to survive the trip too.
      texels.emplace_back(i % 256, (i / 7) % 256, 255 - i % 256, 128 + i % 100);
    }
    const std::optional<Image> image = Image::Decode(Png::EncodeRgba(width, height, texels));
    ASSERT_TRUE(image) << width << "x" << height;
    EXPECT_EQ(image->width, width);
    EXPECT_EQ(image->height, height);
    EXPECT_EQ(image->texels, texels) << width << "x" << height;
  }
  // A 2 by 2 picture needs four texels and is given three.
  EXPECT_THROW(Png::EncodeRgba(2, 2, std::vector<Color32>(3)), ArgumentError);
  EXPECT_THROW(Png::EncodeRgba(0, 0, {}), ArgumentError);
}

TEST(Pictures, ShapesAreDrawnInOrderFromTheBottomLeft) {
  // A rect is left, bottom, width and height: [0, 0, 4, 2] covers columns 0 to 3 and rows 0 to 1,
  // so (3, 1) is its far corner.
  const Image image = Drawn(R"(
size: [20, 10]
fill: ["#ffffff", "#000000"]
shapes:
  - {rect: [0, 0, 4, 2], color: "#ff0000"}
  - {circle: [15, 5, 2], color: "#00ff00"}
  - {triangle: [8, 0, 12, 0, 10, 4], color: "#0000ff"}
  - {rect: [14, 4, 2, 2], color: "#ff000080"}
)");
  EXPECT_EQ(image.width, 20);
  EXPECT_EQ(image.At(0, 0), Color32(255, 0, 0));
  EXPECT_EQ(image.At(3, 1), Color32(255, 0, 0));
  EXPECT_EQ(image.At(0, 9), Color32(255, 255, 255));  // The top of the fade.
  EXPECT_EQ(image.At(19, 0), Color32(0, 0, 0));       // And its bottom.
  EXPECT_EQ(image.At(15, 3), Color32(0, 255, 0));     // Inside the circle, not under the later square.
  EXPECT_EQ(image.At(15, 5), Color32(128, 127, 0));   // Half red over green.
  EXPECT_EQ(image.At(10, 1), Color32(0, 0, 255));
  // At height 3 the left edge has moved from 8 to 9.5.
  EXPECT_NE(image.At(8, 3), Color32(0, 0, 255));  // Outside the triangle's slope.
}

TEST(Pictures, AFaultyRecipeIsAFormatError) {
  for (const char* yaml : {"size: [0, 10]", "size: [10]", "size: [10, 10]\nfill: red",
                           "size: [4, 4]\nshapes: [{rect: [0, 0, 1], color: '#ffffff'}]",
                           "size: [4, 4]\nshapes: [{star: [0, 0], color: '#ffffff'}]",
                           "size: [4, 4]\nshapes: [{rect: [0, 0, 1, 1], color: '#ffffzz'}]"}) {
    EXPECT_THROW(Drawn(yaml), FormatError) << yaml;
  }
}

TEST(Pictures, EveryShippedRecipeDraws) {
  int count = 0;
  for (const std::filesystem::path& root : ContentFiles::Roots()) {
    std::error_code missing;
    // With the error code, a root that lacks this folder gives an empty range instead of throwing.
    // The count below then makes sure that some root had recipes.
    for (const auto& entry : std::filesystem::directory_iterator(root / "server/news", missing)) {
      EXPECT_NO_THROW(DrawPicture(ContentNode::ParseFile(entry.path()).ToJson())) << entry.path();
      ++count;
    }
  }
  EXPECT_GT(count, 0);
}

}  // namespace
}  // namespace quenzo::server
