/*
 * Pushes timed states into a transform copy and calls Play by hand, so that playback can be
 * checked without a network or frame loop. The copy waits until its buffer is full, then moves
 * through the states by their times, or takes the oldest one when smoothing is off.
 */
#include "game/match/network/networked_transform.h"

#include <gtest/gtest.h>

namespace quenzo {
namespace {

using State = NetworkedTransform::State;

Ref<NetworkedTransform> Copy(bool interpolate) {
  const Ref<NetworkedTransform> sync = GameObject::Create("Copy")->AddComponent<NetworkedTransform>();
  sync->interpolate = interpolate;
  return sync;
}

// Five states a tenth of a second apart, moving one metre each along x.
void Feed(const Ref<NetworkedTransform>& sync, double from) {
  // The last push fills the buffer, which ends the wait for a resync; x runs from 0 to 4.
  for (int i = 0; i < NetworkedTransform::bufferSize; ++i)
    sync->PushState({Vector3(static_cast<float>(i), 0, 0), Quaternion::identity, from + 0.1 * i});
}

TEST(NetworkedTransform, WaitsForAFullBufferThenPlaysItBackTowardsTheNextState) {
  const Ref<NetworkedTransform> early = Copy(true);
  early->PushState({Vector3(9, 0, 0), Quaternion::identity, 10});
  early->Play(0.05f);
  EXPECT_TRUE(early->resync);
  EXPECT_EQ(early->transform()->position(), Vector3::zero);

  const Ref<NetworkedTransform> sync = Copy(true);
  Feed(sync, 20);
  EXPECT_FALSE(sync->resync);
  EXPECT_DOUBLE_EQ(sync->playbackTime, 20);
  // Playback starts at the oldest state's time, so this step brings it to 20.05.
  sync->Play(0.05f);
  EXPECT_NEAR(sync->transform()->position().x, 0.5f, 0.01f);  // Half of the way to the state at 20.1.
}

TEST(NetworkedTransform, TwoStatesOfOneMomentMoveTheWholeWayRatherThanDivideByNothing) {
  const Ref<NetworkedTransform> sync = Copy(true);
  for (int i = 0; i < NetworkedTransform::bufferSize; ++i)
    sync->PushState({Vector3(4, 0, 0), Quaternion::identity, 30});
  // Set by hand to just before the shared moment, so the step of 0.2 passes it. The span between
  // the states is zero, and dividing by it would give a position that is not finite.
  sync->playbackTime = 29.9;
  sync->resync = false;
  sync->buffer[0].time = 30;
  sync->Play(0.2f);
  const Vector3 position = sync->transform()->position();
  EXPECT_TRUE(std::isfinite(position.x));
  EXPECT_FLOAT_EQ(position.x, 4);
}

TEST(NetworkedTransform, WithoutSmoothingACopyShowsTheOldestState) {
  const Ref<NetworkedTransform> sync = Copy(false);
  Feed(sync, 5);
  sync->Play(0.02f);
  EXPECT_EQ(sync->transform()->position(), Vector3(0, 0, 0));
  // The sixth state pushes out the oldest, so the one at x 1 and time 5.1 is now shown.
  sync->PushState({Vector3(7, 0, 0), Quaternion::identity, 5.5});
  sync->Play(0.02f);
  EXPECT_EQ(sync->transform()->position(), Vector3(1, 0, 0));
  EXPECT_DOUBLE_EQ(sync->playbackTime, 5.1);
}

}  // namespace
}  // namespace quenzo
