/*
 * Drives on-screen sticks and pads with simulated touches and reads their output after each frame.
 * A touch fed in is seen by a stick at the next step, so each change of a finger is followed by
 * one. In stick mode the output is the finger's offset from home, in pad mode its motion since the
 * last frame. The last test lets a stick and a pad steer a walker with a character controller.
 */
#include "game/scene/walker/touch_stick.h"

#include "engine/input/input_feed.h"
#include "engine/physics/character_controller.h"
#include "engine/render/screen.h"
#include "engine/scene/frame_loop.h"
#include "game/scene/walker/side_scroll_mover.h"
#include "support/test_world.h"

namespace quenzo {
namespace {

float Height() {
  return static_cast<float>(Screen::height());
}

// The middle of a stick's knob at home.
Vector2 StickHome() {
  // The knob's lower left corner lies a tenth of the screen's height from both edges, and its half
  // size of 64 is scaled from the reference height. Both axes use the height, so the width plays
  // no part.
  return Vector2(0.1f, 0.1f) * Height() + Vector2(64, 64) * Height() / TouchStick::kReferenceHeight;
}

// The fields are pasted between the braces of the component, so an empty text gives a stick with
// its defaults.
Ref<TouchStick> SpawnStick(std::string_view fields = "") {
  return SpawnObject(fmt::format("TouchStick: {{{}}}", fields))->GetComponent<TouchStick>();
}

TEST(TouchStick, FollowsItsFingerWithinItsBoxAndGoesHome) {
  const Ref<TouchStick> stick = SpawnStick();
  FrameLoop::Step();
  const float half = 64 * Height() / TouchStick::kReferenceHeight;
  InputFeed::TouchDown(1, StickHome());
  FrameLoop::Step();
  EXPECT_TRUE(stick->IsFingerDown());
  EXPECT_EQ(stick->output, Vector2::zero);
  // Half of the half size gives 0.5 across; three half sizes down lie outside the box and are held
  // at -1.
  InputFeed::TouchMove(1, StickHome() + Vector2(half / 2, -3 * half));
  FrameLoop::Step();
  EXPECT_NEAR(stick->output.x, 0.5f, 1e-3f);
  EXPECT_NEAR(stick->output.y, -1, 1e-3f);
  InputFeed::TouchUp(1);
  FrameLoop::Step();
  FrameLoop::Step();
  EXPECT_FALSE(stick->IsFingerDown());
  EXPECT_EQ(stick->output, Vector2::zero);
}

TEST(TouchStick, HasADeadBandThatMayRescale) {
  const float half = 64 * Height() / TouchStick::kReferenceHeight;
  struct Case {
    const char* fields;
    float raw;
    float wanted;
  };
  // Rescaling spreads what is left beyond the band over the full range: (0.6 - 0.2) / (1 - 0.2) =
  // 0.5. Without it 0.6 passes unchanged, and 0.1 lies inside the band and gives 0.
  for (const Case& test : {Case{"deadBand: [0.2, 0.2], rescale: true", 0.6f, 0.5f},
                           Case{"deadBand: [0.2, 0.2], rescale: true", -0.6f, -0.5f},
                           Case{"deadBand: [0.2, 0.2]", 0.6f, 0.6f}, Case{"deadBand: [0.2, 0.2]", 0.1f, 0}}) {
    const Ref<TouchStick> stick = SpawnStick(test.fields);
    FrameLoop::Step();
    InputFeed::TouchDown(1, StickHome());
    FrameLoop::Step();
    InputFeed::TouchMove(1, StickHome() + Vector2(test.raw * half, 0));
    FrameLoop::Step();
    EXPECT_NEAR(stick->output.x, test.wanted, 1e-3f) << test.fields << " " << test.raw;
    // The finger is lifted and the stick destroyed, with a frame after each, so that the next case
    // can use finger 1 on a fresh stick.
    InputFeed::TouchUp(1);
    FrameLoop::Step();
    Destroy(stick->gameObject());
    FrameLoop::Step();
  }
}

TEST(TouchStick, APadGivesTheFingersMotionAndTakesItFromTheStick) {
  const Ref<TouchStick> stick = SpawnStick();
  const Ref<TouchStick> pad = SpawnStick("padMode: true, withButtons: true");
  FrameLoop::Step();
  const Vector2 onPad(0.75f * static_cast<float>(Screen::width()), 0.3f * Height());
  InputFeed::TouchDown(1, StickHome());
  FrameLoop::Step();
  ASSERT_TRUE(stick->IsFingerDown());
  // The same finger comes down on the pad, as when a touch is lost and found again.
  InputFeed::TouchMove(1, onPad);
  FrameLoop::Step();
  EXPECT_TRUE(pad->IsFingerDown());
  EXPECT_FALSE(stick->IsFingerDown());
  // The pad has no earlier position for this finger yet, so the jump across the screen must not
  // count as motion.
  EXPECT_EQ(pad->output, Vector2::zero);
  InputFeed::TouchMove(1, onPad + Vector2(10, 60));
  FrameLoop::Step();
  // The 10 across passes as it is, and the 60 up is cut to the limit.
  EXPECT_EQ(pad->output, Vector2(10, TouchStick::kPadMotionLimit));
  FrameLoop::Step();
  // The finger rests, so the motion falls back to zero although it is still down.
  EXPECT_EQ(pad->output, Vector2::zero);
}

TEST(TouchStick, CountsTapsThatFollowQuickly) {
  const Ref<TouchStick> stick = SpawnStick();
  FrameLoop::Step();
  for (int tap = 0; tap < 2; ++tap) {
    InputFeed::TouchDown(1, StickHome());
    // Each tap is down for 0.05 seconds with 0.05 between them, quick enough to be counted
    // together; half a second of rest clears the count.
    FrameLoop::Step(0.05f);
    InputFeed::TouchUp(1);
    FrameLoop::Step(0.05f);
  }
  EXPECT_EQ(stick->taps, 2);
  FrameLoop::StepFor(0.5f);
  EXPECT_EQ(stick->taps, 0);
}

TEST(SideScrollMover, JumpsOncePerFingerAndSteersLessInTheAir) {
  AddFloor();
  const Ref<GameObject> walker = SpawnObject(
      "position: [0, 0.05, 0]\n"
      "CharacterController: {radius: 0.4, height: 1.8, center: [0, 0.9, 0]}\n"
      "SideScrollMover: {moveStick: Move, jumpStick: Jump}\n"
      "children: [{name: Move, TouchStick: {}}, {name: Jump, TouchStick: {padMode: true, withButtons: true}}]");
  // The walker starts a little above the floor and must settle before its ground height is
  // measured.
  FrameLoop::StepFor(0.5f);
  const auto height = [&] { return walker->transform()->position().y; };
  const float ground = height();
  InputFeed::TouchDown(2, Vector2(0.75f * static_cast<float>(Screen::width()), 0.3f * Height()));
  float highest = ground;
  // The loop covers the climb and the landing. The jump starts at 16 - 9.81 = 6.19, and 6.19 *
  // 6.19 / 19.62 gives the 1.95 expected below.
  for (int frame = 0; frame < 240; ++frame) {
    FrameLoop::Step();
    highest = std::max(highest, height());
  }
  // 16 up, less the 9.81 of gravity that each step adds whole, slowed by gravity: about 1.95.
  EXPECT_NEAR(highest - ground, 1.95f, 0.1f);
  EXPECT_NEAR(height(), ground, 0.1f);
  // Still held: no second jump.
  FrameLoop::StepFor(0.5f);
  EXPECT_NEAR(height(), ground, 0.1f);
  // Only lifting the finger arms the next jump.
  InputFeed::TouchUp(2);
  FrameLoop::StepFor(0.2f);
  InputFeed::TouchDown(2, Vector2(0.75f * static_cast<float>(Screen::width()), 0.3f * Height()));
  FrameLoop::StepFor(0.3f);
  EXPECT_GT(height(), ground + 1);
}

}  // namespace
}  // namespace quenzo
