/*
 * Checks two filters that turn finger movement into looking around. The tracked one follows a
 * single finger by its id: Update works out the movement since the last frame and Apply turns the
 * view by it. The direct one is handed movement through Process and gives it up in Consume. The
 * tracked tests depend on the order that Frame keeps: feed the finger, step the frame loop,
 * Update, then Apply.
 */
#include "game/match/touch/look_filter.h"

#include <gtest/gtest.h>

#include "engine/base/mathf.h"
#include "engine/input/input_feed.h"
#include "engine/scene/frame_loop.h"
#include "support/test_world.h"

namespace quenzo {
namespace {

constexpr int kFinger = 3;

// A body that turns about y and a camera below it that tilts about x.
struct View {
  View() {
    body = SpawnObject("{name: Body, children: [{name: Camera}]}")->transform();
    camera = body->Find("Camera");
  }
  // Euler angles may come back as 0 to 360; DeltaAngle brings them to -180 to 180, so 350 reads as
  // -10 and can be compared with signed limits.
  float Yaw() const { return Mathf::DeltaAngle(0, body->eulerAngles().y); }
  float Pitch() const { return Mathf::DeltaAngle(0, camera->localEulerAngles().x); }

  Ref<Transform> body;
  Ref<Transform> camera;
};

// One frame of a finger at a point, seen by the filter and applied to the view.
void Frame(TrackedLookFilter& filter, const View& view, Vector2 finger, float sensitivity = 1) {
  InputFeed::TouchMove(kFinger, finger);
  // The step stands between the feed and Update, so that the move belongs to the frame the filter
  // reads.
  FrameLoop::Step();
  filter.Update();
  const Vector2 delta = filter.get_Delta();
  filter.Apply(view.body, view.camera, false, delta.x, delta.y, sensitivity);
}

// Puts the finger down and steps a frame before tracking begins, so the filter starts on a touch
// that already exists.
TrackedLookFilter Tracking(Vector2 from) {
  InputFeed::TouchDown(kFinger, from);
  FrameLoop::Step();
  TrackedLookFilter filter;
  filter.SetTracking(true, kFinger, from);
  return filter;
}

TEST(TrackedLookFilter, AFingerInsideTheDeadZoneTurnsNothingAndTheCrossingFrameNeither) {
  View view;
  TrackedLookFilter filter = Tracking({100, 100});
  Frame(filter, view, {103, 100});
  Frame(filter, view, {102, 102});
  EXPECT_EQ(filter.get_Delta(), Vector2::zero);
  Frame(filter, view, {110, 100});  // Out of the dead zone.
  EXPECT_EQ(filter.get_Delta(), Vector2::zero);
  EXPECT_NEAR(view.Yaw(), 0, 1e-3f);
  // Counted from the last frame's 110 and not from the start at 100, so the delta is 20 and not
  // 30.
  Frame(filter, view, {130, 100});
  EXPECT_EQ(filter.get_Delta(), Vector2(20, 0));
  for (int frame = 0; frame < 30; ++frame)
    Frame(filter, view, {130, 100});  // Held still: the view settles.
  // 20 points at 0.03 degrees each make 0.6 degrees. The 10 points spent on leaving the dead zone
  // add nothing.
  EXPECT_NEAR(view.Yaw(), 20 * 0.03f, 0.05f);
}

TEST(TrackedLookFilter, PitchStaysWithinItsLimitsOfTheDragsStart) {
  for (const float direction : {1.f, -1.f}) {
    View view;
    TrackedLookFilter filter = Tracking({300, 300});
    Vector2 finger{300, 300};
    Frame(filter, view, finger += Vector2(0, 10 * direction));
    // 60 moves of 200 are 12000 points. Even at 0.03 degrees a point that asks for 360 degrees,
    // far past either limit, and the sensitivity here is 5.
    for (int frame = 0; frame < 60; ++frame)
      Frame(filter, view, finger += Vector2(0, 200 * direction), 5);
    const float pitch = -view.Pitch();  // The camera tilts against the finger unless pitch is inverted.
    EXPECT_GE(pitch, TrackedLookFilter::kLowestPitch - 0.5f) << direction;
    EXPECT_LE(pitch, TrackedLookFilter::kHighestPitch + 0.5f) << direction;
    // Without this, a view that never tilted would pass both range checks.
    EXPECT_GT(std::abs(pitch), 60) << direction;
  }
}

TEST(TrackedLookFilter, OnlyTheFollowedFingerCountsUntilTrackingStops) {
  View view;
  TrackedLookFilter filter = Tracking({50, 50});
  Frame(filter, view, {70, 50});                      // Past the dead zone.
  filter.SetTracking(true, kFinger + 1, {400, 400});  // A second finger does not take over.
  EXPECT_EQ(filter.get_FingerId(), kFinger);
  InputFeed::TouchDown(kFinger + 1, {400, 400});
  FrameLoop::Step();
  InputFeed::TouchMove(kFinger + 1, {480, 400});
  FrameLoop::Step();
  filter.Update();
  EXPECT_EQ(filter.get_Delta(), Vector2::zero);
  Frame(filter, view, {90, 50});
  // 90 - 70: the followed finger goes on from its own last point, whatever the other one did
  // between.
  EXPECT_EQ(filter.get_Delta(), Vector2(20, 0));

  filter.SetTracking(false, kFinger, {90, 50});
  EXPECT_FALSE(filter.get_Tracking());
  EXPECT_EQ(filter.get_FingerId(), TrackedLookFilter::kNoFinger);
  Frame(filter, view, {140, 50});
  EXPECT_FALSE(filter.get_MovedThisFrame());
  EXPECT_EQ(filter.get_Delta(), Vector2::zero);
}

TEST(DirectLookFilter, OnlyTheFirstMovementAfterArmingIsLimited) {
  DirectLookFilter filter;
  // (30, 40) is 50 long, over the limit. The first Process uses the arming up, so the same
  // movement then passes whole, with nothing of the first left in it.
  filter.set_ClampNext(true);
  filter.Process(30, 40);
  EXPECT_NEAR(filter.Consume().magnitude(), DirectLookFilter::kMaxFirstDelta, 1e-4f);
  filter.Process(30, 40);
  EXPECT_EQ(filter.Consume(), Vector2(30, 40));
}

}  // namespace
}  // namespace quenzo
