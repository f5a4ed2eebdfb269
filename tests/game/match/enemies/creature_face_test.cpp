#include <gtest/gtest.h>

#include "engine/art/model.h"
#include "engine/art/pictures/portrait.h"
#include "engine/scene/scene.h"

namespace quenzo {
namespace {

// The parts of a picture that are near the given colour, whatever the light does to how bright it is.
int CountNear(const Image& image, Color32 colour) {
  int count = 0;
  for (const Color32& texel : image.texels) {
    const int strongest = std::max({texel.r, texel.g, texel.b});
    if (texel.a == 0 || strongest < 60) continue;
    const auto off = [&](uint8_t got, uint8_t wanted) { return std::abs(got * 255 / strongest - wanted); };
    if (off(texel.r, colour.r) + off(texel.g, colour.g) + off(texel.b, colour.b) < 60) ++count;
  }
  return count;
}

// Every body plan shows its eyes on its face to a player who stands before it: none sits inside the head, and none
// stands out so far that it shows from behind. The caster's staff ends in a stone of its eyes' colour.
TEST(CreatureFace, EveryBodyPlanShowsItsEyesFromTheFront) {
  for (const char* plan : {"walker", "runner", "brute", "crawler", "flyer", "caster", "bot", "thrower"}) {
    SCOPED_TRACE(plan);
    const Ref<GameObject> stage = GameObject::CreateDormant(plan);
    Model::Attach(stage, std::string("enemies/plans/") + plan + " eye=#00ffff");
    const Image front = art::TakePortrait(stage, {.width = 256, .height = 256, .yaw = 0, .pitch = 5, .outline = false});
    const Image back =
        art::TakePortrait(stage, {.width = 256, .height = 256, .yaw = 180, .pitch = 5, .outline = false});
    EXPECT_GE(CountNear(front, {0, 255, 255, 255}), 8) << "no eye is drawn on the face";
    if (std::string_view(plan) != "caster")
      EXPECT_EQ(CountNear(back, {0, 255, 255, 255}), 0) << "an eye shows through the back of the head";
    DestroyImmediate(stage);
  }
}

// The brute's bare chest shows between its arms to a player who stands before it, and not through its back: the
// middle of the picture, clear of the head above it and the hands at its sides, holds the chest's colour.
TEST(CreatureFace, TheBruteShowsItsChestFromTheFront) {
  const Ref<GameObject> stage = GameObject::CreateDormant("brute");
  Model::Attach(stage, "enemies/plans/brute skin=#00ffff");
  const auto middle = [](const Image& picture) {
    Image cut = Image::Filled(picture.width * 2 / 8, picture.height * 2 / 16, {0, 0, 0, 0});
    for (int y = 0; y < cut.height; ++y)
      for (int x = 0; x < cut.width; ++x)
        cut.At(x, y) = picture.At(picture.width * 3 / 8 + x, picture.height * 7 / 16 + y);
    return cut;
  };
  const Image front = art::TakePortrait(stage, {.width = 256, .height = 256, .yaw = 0, .pitch = 5, .outline = false});
  const Image back = art::TakePortrait(stage, {.width = 256, .height = 256, .yaw = 180, .pitch = 5, .outline = false});
  EXPECT_GE(CountNear(middle(front), {0, 255, 255, 255}), 400) << "the chest is not drawn on the front";
  EXPECT_EQ(CountNear(middle(back), {0, 255, 255, 255}), 0) << "the chest shows through the back";
  DestroyImmediate(stage);
}

}  // namespace
}  // namespace quenzo
