/*
 * Checks the arithmetic that turns layout units, on a screen 768 units wide, into world positions
 * around the camera. The height in units follows from the screen's shape, one unit is 2 divided by
 * that height, and offsets are multiples of it. The scale is shared static state: adding the
 * component to a camera sets it and destroying that camera clears it, so the functions give 0
 * before and after.
 */
#include "game/match/screen/screen_layout.h"

#include <gtest/gtest.h>

#include "engine/render/screen.h"

namespace quenzo {
namespace {

TEST(ScreenLayout, TheVirtualScreenIsAsTallAsTheShapeMakesItUpToALimit) {
  // Height is 768 * height / width, rounded: 768 * 640 / 1136 is 432.7, so 433. The 768 by 2000
  // screen would come to 2000 and is held at 1366.
  const struct {
    int width;
    int height;
    float virtualHeight;
  } cases[] = {{1136, 640, 433},
               {2048, 1536, 576},
               {1024, 768, 576},
               {768, 2000, 1366},
               // 432.5 and 433.5 round to the even neighbour.
               {1536, 865, 432},
               {1536, 867, 434}};
  for (const auto& [width, height, virtualHeight] : cases)
    EXPECT_EQ(ScreenLayout::VirtualHeightFor(width, height), virtualHeight) << width << "x" << height;
}

TEST(ScreenLayout, BeforeAnyWakesEverythingIsAtTheOrigin) {
  EXPECT_EQ(ScreenLayout::OffsetFromReferenceCentre(100), 0);
  EXPECT_EQ(ScreenLayout::FromTopEdge(100), 0);
  EXPECT_EQ(ScreenLayout::ScaleWidth(50), 0);
}

TEST(ScreenLayout, LayoutUnitsTurnIntoWorldPositionsUnderTheCamera) {
  Screen::SetResolution(1136, 640, false);
  const Ref<GameObject> camera = GameObject::Create("Camera");
  camera->transform()->set_position({0, 3, 0});
  camera->AddComponent<ScreenLayout>();
  const float unit = 2.f / 433;
  EXPECT_FLOAT_EQ(ScreenLayout::get_UnitScale(), unit);
  EXPECT_FLOAT_EQ(camera->transform()->localScale().x, unit);
  EXPECT_FLOAT_EQ(ScreenLayout::OffsetFromReferenceCentre(384), 0);
  EXPECT_FLOAT_EQ(ScreenLayout::OffsetFromReferenceCentre(0), -768.f / 433);
  // Half the height down lies the camera's own y, 3. The top edge is 216.5 units of 2 / 433 above
  // it, which makes 4.
  EXPECT_FLOAT_EQ(ScreenLayout::FromTopEdge(433.f / 2), 3);
  EXPECT_FLOAT_EQ(ScreenLayout::FromTopEdge(0), 4);
  EXPECT_EQ(ScreenLayout::ToWorld(384, 0, 10), Vector3(0, 4, 10 * unit));
  EXPECT_EQ(ScreenLayout::ScaleWidth(7), ScreenLayout::ScaleHeight(7));
  const Ref<GameObject> backdrop = GameObject::Create("Backdrop");
  ScreenLayout::FitBackdrop(backdrop);
  // Two units more than the 768 by 433 layout, both across and down.
  EXPECT_EQ(backdrop->transform()->localScale(), Vector3(770, 435, 1));

  DestroyImmediate(camera);
  EXPECT_EQ(ScreenLayout::ScaleWidth(50), 0) << "the layout went with the camera that set it";
  EXPECT_EQ(ScreenLayout::FromTopEdge(100), 0);
}

}  // namespace
}  // namespace quenzo
