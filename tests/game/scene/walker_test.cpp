/*
 * Walks and jumps a character with simulated keys, and checks its gait, speed and height together
 * with the camera that follows it. The fixture builds the same settled scene for each test. Time
 * passes only through the frame loop, so a key must be followed by steps before its effect can be
 * read.
 */
#include "engine/input/input_feed.h"
#include "engine/render/camera.h"
#include "engine/scene/frame_loop.h"
#include "game/scene/walker/character_mover.h"
#include "game/scene/walker/follow_camera.h"
#include "support/test_world.h"

namespace quenzo::scene {
namespace {

class WalkerTest : public testing::Test {
 protected:
  // The main camera is spawned before the walker, whose follow camera moves it. The half second
  // lets the walker drop to the floor and the view reach its place.
  WalkerTest() {
    AddFloor();
    SpawnObject("tag: MainCamera\nCamera: {}\nposition: [0, 5, -20]");
    walker = SpawnObject(
                 "position: [0, 0.05, 0]\n"
                 "CharacterController: {radius: 0.4, height: 1.8, center: [0, 0.9, 0]}\n"
                 "scene::CharacterMover: {}\n"
                 "scene::FollowCamera: {}")
                 ->GetComponent<CharacterMover>();
    FrameLoop::StepFor(0.5f);
  }

  Vector3 Feet() const { return walker->transform()->position(); }
  Vector3 View() const { return Camera::main()->transform()->position(); }

  Ref<CharacterMover> walker;
};

TEST_F(WalkerTest, WalksThenTrotsWithTheViewBehindAndAbove) {
  EXPECT_TRUE(walker->IsGrounded());
  EXPECT_NEAR(View().z, Feet().z - 7, 0.2f);
  InputFeed::KeyDown(KeyCode::W);
  // The same key held longer changes the gait: walking at 2 after two seconds, trotting at 4 after
  // four.
  FrameLoop::StepFor(2);
  EXPECT_EQ(walker->get_Gait(), Gait::Walking);
  EXPECT_NEAR(walker->GetSpeed(), 2, 0.05f);
  FrameLoop::StepFor(2);
  EXPECT_EQ(walker->get_Gait(), Gait::Trotting);
  EXPECT_NEAR(walker->GetSpeed(), 4, 0.05f);
  // Four seconds at walking speed would give 8 at most, so the trot must have added distance.
  EXPECT_GT(Feet().z, 8);
  EXPECT_NEAR(Feet().x, 0, 0.01f);
  // It lags a little while the walker speeds up, and looks down at it.
  EXPECT_NEAR(View().z, Feet().z - 7, 0.5f);
  // 0.9 is the height of the controller's centre above the feet, and the view stands 3 above that.
  EXPECT_NEAR(View().y, Feet().y + 0.9f + 3, 0.3f);
  EXPECT_LT(Camera::main()->transform()->forward().y, 0);

  InputFeed::KeyUp(KeyCode::W);
  InputFeed::KeyDown(KeyCode::LeftShift);
  InputFeed::KeyDown(KeyCode::D);
  FrameLoop::StepFor(1);
  EXPECT_EQ(walker->get_Gait(), Gait::Running);
  // Right of a view that turns after it.
  EXPECT_GT(walker->GetDirection().x, 0.9f);
}

TEST_F(WalkerTest, JumpsItsHeightAndTakesAPressJustBeforeLanding) {
  // The speed for a height is the root of 2 * gravity * height: 2 * 20 * 0.5 = 20.
  EXPECT_NEAR(walker->JumpSpeedFor(0.5f), std::sqrt(20.0f), 1e-4f);
  const float ground = Feet().y;
  InputFeed::KeyDown(KeyCode::Space);
  FrameLoop::Step();
  // The key is down for a single frame, and the jump must still reach its full 0.5.
  InputFeed::KeyUp(KeyCode::Space);
  float highest = ground;
  while (!walker->HasJumpReachedApex()) {
    FrameLoop::Step();
    highest = std::max(highest, Feet().y);
  }
  EXPECT_TRUE(walker->IsJumping());
  EXPECT_EQ(walker->get_Gait(), Gait::Jumping);
  EXPECT_NEAR(highest - ground, 0.5f, 0.08f);
  // The view keeps its height for a small jump.
  EXPECT_LT(View().y, ground + 0.9f + 3 + 0.05f);

  // Pressed a tenth of a second before landing, the jump still counts.
  while (Feet().y > ground + 0.2f) {
    FrameLoop::Step();
  }
  // The walker is still falling here, so the press has to be remembered until it lands.
  InputFeed::KeyDown(KeyCode::Space);
  FrameLoop::Step();
  InputFeed::KeyUp(KeyCode::Space);
  FrameLoop::StepFor(0.15f);
  EXPECT_TRUE(walker->IsJumping());
  // An apex not yet reached tells the new jump from the old one, which had already passed its own.
  EXPECT_FALSE(walker->HasJumpReachedApex());
  EXPECT_GT(Feet().y, ground + 0.1f);
}

}  // namespace
}  // namespace quenzo::scene
