/*
 * Drives a preview model's rotator by hand through simulated frames and reads the yaw it leaves.
 * Each drag is measured as the difference between the yaw before and after it, and the time
 * stepped beforehand sets its size. The tests also let the model sit idle until it turns back by
 * itself.
 */
#include "game/progression/pets/drag_rotator.h"

#include <gtest/gtest.h>

#include "engine/scene/frame_loop.h"
#include "engine/scene/scene.h"
#include "game/menus/armoury/preview_rotation.h"

namespace quenzo {
namespace {

struct Rotated {
  Rotated() {
    target = GameObject::Create("Model")->transform();
    rotator = GameObject::Create("Stage")->AddComponent<DragRotator>();
    rotator->target = target;
    rotator->RememberRotation();
    FrameLoop::Step();  // The first frame resets the untouched model to its rest pose.
    // Outlasts that reset, since a drag made while it runs is ignored.
    FrameLoop::StepFor(DragRotator::kResetSeconds + 0.1f);
  }
  float Yaw() const { return target->localEulerAngles().y; }

  Ref<Transform> target;
  Ref<DragRotator> rotator;
};

// The signed shortest way round, so a turn that crosses from 0 to 359 degrees reads as -1.
float Turned(float from, float to) {
  return Mathf::DeltaAngle(from, to);
}

TEST(DragRotator, ATurnGrowsWithTheTimeSinceTheLastStep) {
  Rotated model;
  model.rotator->BeginDrag();
  FrameLoop::Step(0.1f);
  float before = model.Yaw();
  model.rotator->OnDrag({1, 0});
  const float quick = Turned(before, model.Yaw());
  FrameLoop::Step(1.0f);
  before = model.Yaw();
  model.rotator->OnDrag({1, 0});
  const float slow = Turned(before, model.Yaw());
  // About -30 degrees per unit of drag and second: -3 after 0.1 s, -30 after a whole one.
  EXPECT_NEAR(quick, -3, 0.2f);
  EXPECT_NEAR(slow / quick, 10, 0.5f);

  // A notch of the wheel is a drag of -20.
  FrameLoop::Step(0.1f);
  before = model.Yaw();
  model.rotator->OnScroll(1);
  EXPECT_NEAR(Turned(before, model.Yaw()), 60, 2);
}

TEST(DragRotator, AModelLeftAloneTurnsBackAndAResetCannotBeDraggedAway) {
  Rotated model;
  model.rotator->BeginDrag();
  FrameLoop::Step(0.5f);
  model.rotator->OnDrag({4, 0});
  EXPECT_GT(std::abs(Turned(0, model.Yaw())), 10);
  FrameLoop::StepFor(PreviewRotation::kIdleSeconds + 0.1f);
  const float resetting = model.Yaw();
  model.rotator->OnDrag({4, 0});
  EXPECT_FLOAT_EQ(model.Yaw(), resetting) << "a drag during the reset";
  FrameLoop::StepFor(DragRotator::kResetSeconds + 0.1f);
  EXPECT_NEAR(Turned(0, model.Yaw()), 0, 0.01f);

  // Without a target, a drag, a reset and a frame must all pass without a crash.
  model.rotator->target = nullptr;
  model.rotator->OnDrag({4, 0});
  model.rotator->ResetRotation();
  FrameLoop::Step();
}

}  // namespace
}  // namespace quenzo
