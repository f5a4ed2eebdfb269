/*
 * Feeds raw key, text, mouse and finger events into InputFeed and reads what Input reports after
 * each frame. Events wait until FrameLoop::Step takes them in, and a press and release fed
 * together are spread over two frames, so that code polling once a frame sees both.
 */
#include "engine/input/input.h"

#include "engine/input/input_feed.h"
#include "engine/scene/frame_loop.h"

namespace quenzo {
namespace {

TEST(Input, AKeyTappedBetweenTwoFramesIsSeenDownThenUp) {
  InputFeed::KeyDown(KeyCode::D);
  InputFeed::KeyUp(KeyCode::D);

  FrameLoop::Step();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::D));
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::D));
  EXPECT_EQ(Input::GetAxis(Input::kHorizontalAxis), 1);

  FrameLoop::Step();
  EXPECT_FALSE(Input::GetKey(KeyCode::D));
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::D));
  // A reset also wipes the up flag, which would otherwise last for the rest of this frame.
  Input::ResetInputAxes();
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::D));
}

TEST(Input, TextKeepsItsOrderAndAHeldKeyRepeats) {
  InputFeed::Type("да");
  // Backspace and Return join the typed text as "\b" and "\n", at the place where they were
  // pressed.
  InputFeed::KeyDown(KeyCode::Backspace);
  InputFeed::Type("!");
  InputFeed::KeyDown(KeyCode::Return);
  FrameLoop::Step();
  EXPECT_EQ(Input::inputString(), "да\b!\n");

  // A second KeyDown with no KeyUp between is a repeat: it adds text again but is not a new press.
  InputFeed::KeyDown(KeyCode::Backspace);
  FrameLoop::Step();
  EXPECT_EQ(Input::inputString(), "\b");
  EXPECT_TRUE(Input::GetKeyRepeat(KeyCode::Backspace));
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Backspace));
}

TEST(Input, TheFreeMouseIsFingerZeroAndLandsWhereItWasPressed) {
  InputFeed::MouseMoveTo({10, 20});
  InputFeed::MouseDown(0);
  InputFeed::MouseMoveTo({15, 20});
  InputFeed::MouseMoveTo({30, 25});

  // The moves fed after the press wait for the next frame, where they are summed: (30, 25) - (10,
  // 20) = (20, 5).
  FrameLoop::Step();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(10, 20));
  FrameLoop::Step();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(20, 5));
  FrameLoop::Step();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);

  InputFeed::MouseUp(0);
  FrameLoop::Step();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  FrameLoop::Step();
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST(Input, CapturingTheMouseCancelsItsFingerAndMakesNoMore) {
  InputFeed::MouseDown(0);
  FrameLoop::Step();
  Cursor::lockState = CursorLockMode::Locked;
  FrameLoop::Step();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);

  // The finger is already cancelled, so this release only frees the button for the fresh press
  // below.
  InputFeed::MouseUp(0);
  FrameLoop::Step();
  InputFeed::MouseDown(0);
  InputFeed::MouseMoveBy({4, -2});
  FrameLoop::Step();
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::mouseDelta(), Vector2(4, -2));
}

TEST(Input, FingersKeepTheirIdsAndOnlyTheFirstIsTheMouse) {
  InputFeed::TouchDown(3, {100, 100});
  InputFeed::TouchDown(5, {500, 100}, 0.5f);
  FrameLoop::Step();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(1).pressure, 0.5f);
  EXPECT_EQ(Input::mousePosition(), Vector3(100, 100, 0));

  InputFeed::TouchUp(3);
  FrameLoop::Step();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  FrameLoop::Step();
  // Finger 5 moves from index 1 to index 0 once finger 3 is gone, so code must follow fingerId,
  // not the index.
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 5);
}

TEST(Input, QuickTapsInOnePlaceAreCounted) {
  const auto tap = [] {
    InputFeed::TouchDown(0, {50, 50});
    InputFeed::TouchUp(0);
    FrameLoop::Step();
    // The second frame shows the release, while the touch can still be read.
    FrameLoop::Step();
    return Input::GetTouch(0).tapCount;
  };
  EXPECT_EQ(tap(), 1);
  EXPECT_EQ(tap(), 2);
  // A second's pause starts the count again.
  FrameLoop::StepFor(1);
  EXPECT_EQ(tap(), 1);
}

}  // namespace
}  // namespace quenzo
