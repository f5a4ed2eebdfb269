#include <gtest/gtest.h>

#include "engine/scene/frame_loop.h"
#include "engine/ui/ui_widget.h"
#include "game/match/indicators/match_time_label.h"
#include "game/match/indicators/scope_overlay.h"
#include "game/match/modes/team_choice_buttons.h"
#include "support/test_world.h"

namespace quenzo {
namespace {

// Drawn at its size for a screen 640 high, scaled to the real height and centred, in whole pixels.
TEST(ScopeOverlay, IsScaledToTheScreensHeightAndCentred) {
  const struct {
    int screenWidth, screenHeight, side;
    Rect expected;
  } cases[] = {
      {1136, 640, 512, {312, 64, 512, 512}},
      {2048, 1536, 512, {410, 154, 1228, 1228}},
      {1280, 720, 512, {352, 72, 576, 576}},
  };
  for (const auto& c : cases) {
    const Rect rect = ScopeOverlay::ScreenRect(c.screenWidth, c.screenHeight, c.side, c.side);
    EXPECT_EQ(rect.x, c.expected.x) << c.screenWidth;
    EXPECT_EQ(rect.y, c.expected.y) << c.screenWidth;
    EXPECT_EQ(rect.width, c.expected.width) << c.screenWidth;
    EXPECT_EQ(rect.height, c.expected.height) << c.screenWidth;
  }
}

// No side may hold half the room, nor lead the other by two.
TEST(TeamChoiceButtons, ASideIsClosedWhenFullOrTooFarAhead) {
  const struct {
    int own, other, maxPlayers;
    bool allowed;
  } cases[] = {
      {5, 0, 10, false}, {4, 4, 10, true}, {3, 1, 10, false}, {2, 1, 10, true}, {0, 0, 2, true}, {1, 0, 2, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TeamChoiceButtons::MayJoin(c.own, c.other, c.maxPlayers), c.allowed) << c.own << " " << c.other;
}

// The arrow turns away from the hit's side and fades over its time.
TEST(HitDirectionIndicator, TurnsToTheHitAndFadesOut) {
  const Ref<GameObject> object = SpawnObject(R"(
name: Direction
UIWidget: {size: 10}
HitDirectionIndicator: {showTime: 2, sprite: .}
)");
  const Ref<HitDirectionIndicator> indicator = object->GetComponent<HitDirectionIndicator>();
  const Ref<UIWidget> sprite = object->GetComponent<UIWidget>();
  FrameLoop::Step();
  EXPECT_EQ(sprite->color().a, 0);
  indicator->Show(90);
  EXPECT_NEAR(object->transform()->localEulerAngles().z, 270, 0.01f);
  FrameLoop::Step();
  EXPECT_NEAR(sprite->color().a, 1, 0.01f);
  FrameLoop::StepFor(1);
  EXPECT_NEAR(sprite->color().a, 0.5f, 0.05f);
  FrameLoop::StepFor(1.1f);
  EXPECT_EQ(sprite->color().a, 0);
}

}  // namespace
}  // namespace quenzo
