#include "engine/ui/sprites/sprite_painter.h"

#include <gtest/gtest.h>

#include "engine/ui/sprites/sprite_library.h"

namespace quenzo {
namespace {

// Painted several at once, every shipped sprite comes out as it does painted alone, at an odd size and a square one.
TEST(SpritePainter, SpritesPaintedSeveralAtOnceAreThoseOfEachPaintedAlone) {
  std::vector<SpriteOrder> orders;
  for (const std::string& name : SpriteLibrary::Names()) {
    for (const auto [width, height] : {std::pair(37, 23), std::pair(64, 64)}) {
      orders.push_back({SpriteLibrary::Find(name), width, height});
    }
  }
  ASSERT_GT(orders.size(), 20u);
  const std::vector<Image> together = PaintSprites(orders);
  ASSERT_EQ(together.size(), orders.size());
  for (size_t index = 0; index < orders.size(); ++index) {
    const Image alone = PaintSprite(*orders[index].recipe, orders[index].width, orders[index].height);
    EXPECT_EQ(together[index].width, alone.width);
    EXPECT_EQ(together[index].height, alone.height);
    EXPECT_TRUE(together[index].texels == alone.texels) << SpriteLibrary::Names()[index / 2];
  }
  EXPECT_TRUE(PaintSprites({}).empty());
}

}  // namespace
}  // namespace quenzo
