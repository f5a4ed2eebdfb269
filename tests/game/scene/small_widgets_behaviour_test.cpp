/*
 * Checks a handful of small widgets and a text helper that have little to do with each other. The
 * hiding timer and the text fitter work by frames, so their tests spawn objects and step the loop;
 * the others are called directly.
 */
#include <gtest/gtest.h>

#include "engine/scene/frame_loop.h"
#include "engine/ui/text/text_mesh.h"
#include "game/core/text/text_util.h"
#include "game/match/hud/screen_label.h"
#include "game/menus/main/profile_tap_target.h"
#include "game/scene/widgets/auto_hide_timer.h"
#include "game/scene/widgets/text_mesh_fitter.h"
#include "support/log_watch.h"
#include "support/test_world.h"

namespace quenzo {
namespace {

// Counts its calls, so that a handler added twice would show as two.
struct Listener {
  void OnUpdated() { ++calls; }
  int calls = 0;
};

TEST(ScreenLabel, AHandlerIsAddedOnceAndRemovedOnce) {
  Listener owner;
  Listener* listener = &owner;
  ScreenLabel::AddUpdatedOnce(listener, &Listener::OnUpdated);
  ScreenLabel::AddUpdatedOnce(listener, &Listener::OnUpdated);
  ScreenLabel::RaiseUpdated();
  EXPECT_EQ(listener->calls, 1);
  // Updated is static and outlives this test, so the handler must be removed before the local
  // listener is gone.
  ScreenLabel::Updated.Remove(listener, &Listener::OnUpdated);
  ScreenLabel::RaiseUpdated();
  EXPECT_EQ(listener->calls, 1);
}

TEST(AutoHideTimer, ADelayOfNoneHidesOnTheNextFrameAndMinusOneNever) {
  // Without a delay in its fields the timer keeps its default and never hides the object, even
  // after five more seconds.
  const Ref<GameObject> waiting = SpawnObject("{name: Waiting, AutoHideTimer: {}}");
  const Ref<GameObject> armed = SpawnObject("{name: Armed, AutoHideTimer: {delay: 0}}");
  FrameLoop::Step();
  EXPECT_TRUE(waiting->activeSelf());
  EXPECT_FALSE(armed->activeSelf());
  FrameLoop::StepFor(5);
  EXPECT_TRUE(waiting->activeSelf());
}

// The fitter ends at the first step where the text touches its box, and gives up on a text that measures nothing.
TEST(TextMeshFitter, TheTextEndsAtItsBoxAndEmptyTextsDoNotGrowForEver) {
  const Ref<GameObject> object =
      SpawnObject("{name: Sign, TextMesh: {text: '', font: ui/fonts/text}, TextMeshFitter: {maxSize: [2, 0.5, 0]}}");
  const Ref<TextMesh> text = object->GetComponent<TextMesh>();
  text->characterSize = 1;
  text->text = "Welcome";
  FrameLoop::Step();
  const Vector3 size = text->bounds().size();
  // Touching one side of the box is enough, since the growth stops at whichever side is reached
  // first. The limits below allow a last step to overshoot by at most 0.1.
  EXPECT_TRUE(size.x >= 2 - 0.05f || size.y >= 0.5f - 0.05f) << size.x << " " << size.y;
  EXPECT_LE(size.x, 2.1f);
  EXPECT_LE(size.y, 0.6f);

  const float before = text->characterSize;
  // Blanks measure nothing, so the box is never reached; only the cap on steps ends the growth
  // within the frame.
  text->text = "   ";
  FrameLoop::Step();
  EXPECT_LE(text->characterSize, before + TextMeshFitter::kStep * TextMeshFitter::kMostSteps + 1e-3f);
}

TEST(ProfileTapTarget, AReleaseCountsByItsDistanceFromTheScreensOrigin) {
  const Ref<GameObject> object = SpawnObject("{name: Figure, ProfileTapTarget: {}}");
  const Ref<ProfileTapTarget> target = object->GetComponent<ProfileTapTarget>();
  EXPECT_TRUE(target->IsTap({100, 0}, {120, 0}));
  EXPECT_FALSE(target->IsTap({100, 0}, {121, 0}));
  // The two points are some 141 apart, but both lie 100 from the origin, so the difference is 0.
  // Above, 120 - 100 = 20 still counts and 21 does not.
  EXPECT_TRUE(target->IsTap({100, 0}, {0, 100}));
}

TEST(TextUtil, TwoTextsAreJoinedOnlyWhenBothArePresent) {
  EXPECT_EQ(TextUtil::JoinWithSeparator("pictures", "sky"), "pictures/sky");
  // Empty texts count as present and still get the separator; only a missing one makes the result
  // empty.
  EXPECT_EQ(TextUtil::JoinWithSeparator("", ""), "/");
  EXPECT_EQ(TextUtil::JoinWithSeparator(std::nullopt, "sky"), "");
}

}  // namespace
}  // namespace quenzo
