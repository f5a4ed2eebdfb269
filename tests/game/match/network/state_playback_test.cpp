/*
 * Feeds a playback buffer samples whose x is their index or send time, so a step's target tells
 * which sample was picked. Push returns true on the sample that ends the wait, and Advance then
 * moves the clock and gives a target and a fraction. The last test covers the capture rate of a
 * point by head count.
 */
#include "game/match/network/state_playback.h"

#include <gtest/gtest.h>

#include "game/match/modes/capture_point.h"

namespace quenzo {
namespace {

PoseSample At(double time, float x) {
  return {.position = Vector3(x, 0, 0), .time = time};
}

TEST(StatePlayback, WaitsForFiveStatesThenPlaysThemBackBehindTheNewest) {
  StatePlayback playback;
  playback.RestartAt(0);
  for (int index = 1; index <= 4; ++index)
    EXPECT_FALSE(playback.Push(At(index * 0.1, index)));
  EXPECT_TRUE(playback.IsWaiting());
  EXPECT_TRUE(playback.Push(At(0.5, 5)));
  EXPECT_FALSE(playback.IsWaiting());
  EXPECT_DOUBLE_EQ(playback.get_Time(), 0.1);  // 0.4 s behind the newest.

  // The 0.05 s step covers half of the 0.1 s up to the sample at 0.2, hence x 2 and fraction 0.5.
  const StatePlayback::Step step = playback.Advance(0.05f, true);
  EXPECT_EQ(step.target.position.x, 2);
  EXPECT_NEAR(step.fraction, 0.5f, 1e-5f);
}

// The clock starts one second in: states from the first second of the shared clock cannot end the first wait.
TEST(StatePlayback, AFreshPlaybackWaitsForStatesPastItsFirstSecond) {
  StatePlayback playback;
  for (int index = 2; index <= 6; ++index)
    EXPECT_FALSE(playback.Push(At(index * 0.1, index)));
  EXPECT_TRUE(playback.IsWaiting());
  // The samples from 0.2 to 0.6 do not count towards the five, so 1.5 is the fifth that does.
  for (int index = 11; index <= 14; ++index)
    EXPECT_FALSE(playback.Push(At(index * 0.1, index)));
  EXPECT_TRUE(playback.Push(At(1.5, 15)));
  EXPECT_DOUBLE_EQ(playback.get_Time(), 1.1);
}

TEST(StatePlayback, StatesSentAtOneMomentGoStraightToTheLaterWithoutDividingByZero) {
  StatePlayback playback;
  playback.RestartAt(0);
  for (int index = 1; index <= 5; ++index)
    playback.Push(At(1, index));
  const StatePlayback::Step step = playback.Advance(0.1f, true);
  EXPECT_EQ(step.fraction, 1);
  EXPECT_TRUE(playback.IsWaiting());  // Nothing newer is left to play.
}

TEST(StatePlayback, ALongSilenceIsJumpedOver) {
  StatePlayback playback;
  playback.RestartAt(0);
  for (const double time : {1.0, 7.0, 8.0, 9.0, 10.0})
    playback.Push(At(time, static_cast<float>(time)));
  // One short step must cross the six empty seconds after the first sample and land on the sample
  // at 8.
  const StatePlayback::Step step = playback.Advance(0.1f, true);
  EXPECT_EQ(step.fraction, 1);
  EXPECT_EQ(step.target.position.x, 8);
  EXPECT_DOUBLE_EQ(playback.get_Time(), 8);
}

TEST(CapturePoint, OneSideAloneTakesAPointInFiveSecondsAndMoreOfItFaster) {
  struct Case {
    int one, two;
    float perSecond;
  };
  // One player gives 20 a second, each further one adds 2 up to 26 at four; the second side counts
  // negative.
  for (const Case& test : {Case{1, 0, 20}, Case{2, 0, 22}, Case{4, 0, 26}, Case{9, 0, 26}, Case{0, 1, -20},
                           Case{0, 3, -24}, Case{1, 1, 0}, Case{0, 0, 0}}) {
    EXPECT_NEAR(CapturePoint::CaptureRate(test.one, test.two), test.perSecond, 1e-4f) << test.one << " " << test.two;
  }
}

}  // namespace
}  // namespace quenzo
