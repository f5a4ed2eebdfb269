#include "game/match/movement/follow_camera.h"

#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/scene/frame_loop.h"
#include "support/test_world.h"

namespace quenzo {
namespace {

// The overview rig as a match has it: the follow camera on the rig, the camera below it, and someone to follow.
struct Rig {
  Rig() {
    follow = SpawnObject(R"(
name: Rig
FollowCamera: {}
children:
  - {name: View, Camera: {}}
)")
                 ->GetComponent<FollowCamera>();
    target = SpawnObject("name: Killer")->transform();
    target->set_position({0, 1, 0});
    FrameLoop::Step();
  }
  float Distance() const { return Vector3::Distance(follow->transform()->position(), target->position()); }

  Ref<FollowCamera> follow;
  Ref<Transform> target;
};

TEST(FollowCamera, TheYawTurnsBehindTheTargetAndWrapsOnce) {
  Rig rig;
  rig.follow->target = rig.target;
  for (const auto& [targetYaw, offset, yaw] : {std::tuple{300.f, 0.f, 90.f}, {0.f, 0.f, 150.f}, {200.f, 30.f, 20.f}}) {
    rig.target->set_eulerAngles({0, targetYaw, 0});
    rig.follow->yawOffset = offset;
    rig.follow->AlignYawToTarget();
    EXPECT_NEAR(rig.follow->yaw, yaw, 1e-3f) << targetYaw << " " << offset;
  }
}

// In the open the camera settles at its distance, above the target at its first pitch, and looks at it.
TEST(FollowCamera, InTheOpenItSettlesAtItsDistanceLookingDownAtTheTarget) {
  Rig rig;
  rig.follow->target = rig.target;
  FrameLoop::StepFor(6);
  const Ref<Transform> camera = rig.follow->transform();
  EXPECT_NEAR(rig.Distance(), 5, 0.4f);
  EXPECT_GT(camera->position().y, rig.target->position().y);
  const Vector3 toTarget = (rig.target->position() - camera->position()).normalized();
  EXPECT_GT(Vector3::Dot(camera->forward(), toTarget), 0.99f);
  EXPECT_FALSE(rig.follow->closeToWall);
}

TEST(FollowCamera, AWallBehindBringsItCloserButNoNearerThanItsLeast) {
  Rig rig;
  rig.target->set_eulerAngles({0, 30, 0});  // The camera then stands on the side of -z.
  rig.follow->target = rig.target;
  FrameLoop::Step();
  const Vector3 away = (rig.follow->transform()->position() - rig.target->position()).normalized();
  AddBlock(rig.target->position() + away * 2.5f, {20, 20, 0.5f},
           {0, Quaternion::LookRotation(away).eulerAngles().y, 0});
  FrameLoop::StepFor(4);
  EXPECT_LT(rig.Distance(), 3);
  EXPECT_GE(rig.Distance(), rig.follow->minDistance - 0.01f);

  // Right against the target, it still keeps its least distance.
  rig.follow->desiredDistance = 0;
  FrameLoop::StepFor(2);
  EXPECT_GE(rig.follow->distance, rig.follow->minDistance);
}

TEST(FollowCamera, CloseToItsTargetItOrbitsUnlessLocked) {
  Rig rig;
  rig.follow->target = rig.target;
  FrameLoop::Step();
  rig.follow->yawOffset = 0;
  FollowCameraControl::SetLocked(true);
  rig.follow->distance = 1.5f;
  FrameLoop::Step(0.25f);
  EXPECT_EQ(rig.follow->yawOffset, 0);
  FollowCameraControl::UnlockAndReset();
  rig.follow->distance = 1.5f;
  FrameLoop::Step(0.25f);
  EXPECT_NEAR(rig.follow->yawOffset, 45, 0.1f);  // 180 degrees a second.
  EXPECT_EQ(rig.follow->pitch, FollowCamera::kStartPitch);
}

}  // namespace
}  // namespace quenzo
