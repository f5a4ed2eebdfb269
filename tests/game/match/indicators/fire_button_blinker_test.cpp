#include "game/match/indicators/fire_button_blinker.h"

#include <gtest/gtest.h>

#include "engine/scene/frame_loop.h"
#include "engine/ui/ui_widget.h"
#include "support/test_world.h"

namespace quenzo {
namespace {

// A request leaves the widget unlit for one interval, then flips it every interval; its end unlights it at once.
TEST(FireButtonBlinker, BlinksWhileAskedAndStopsUnlit) {
  const Ref<GameObject> object = SpawnObject(R"(
name: Ammo
UIWidget: {size: 10}
FireButtonBlinker: {blinkInterval: 0.5, widgets: [.]}
)");
  const Ref<UIWidget> widget = object->GetComponent<UIWidget>();
  FireButtonBlinker::ResetBlink();
  FrameLoop::Step(0.1f);
  FireButtonBlinker::blinkRequested = true;
  FrameLoop::Step(0.1f);
  FrameLoop::StepFor(0.3f);
  EXPECT_EQ(widget->color(), Color::white) << "unlit for the first interval";
  FrameLoop::StepFor(0.2f);
  EXPECT_EQ(widget->color(), Color::red);
  FrameLoop::StepFor(0.5f);
  EXPECT_EQ(widget->color(), Color::white);
  FrameLoop::StepFor(0.5f);
  EXPECT_EQ(widget->color(), Color::red);
  FireButtonBlinker::blinkRequested = false;
  FrameLoop::Step(0.1f);
  EXPECT_EQ(widget->color(), Color::white);
  EXPECT_FALSE(FireButtonBlinker::blinkPhase);
}

}  // namespace
}  // namespace quenzo
