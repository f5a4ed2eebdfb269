/*
 * Checks the angles of clock hands and the shrinking height of the quit effect, both computed
 * without a scene.
 */
#include "game/scene/props/clock_hand.h"

#include <gtest/gtest.h>

#include "game/startup/quit_screen_effect.h"

namespace quenzo {
namespace {

TEST(ClockHand, HandsStandWhereAWallClocksWould) {
  struct Case {
    int kind, hour, minute;
    float degrees;
  };
  // Kind 1 at 15:30 stands at 3.5 * 30 = 105, while kind 2 does not wrap at twelve: 15.5 * 30 =
  // 465.
  for (const Case& c : {Case{1, 15, 30, 105}, Case{0, 15, 30, 180}, Case{1, 0, 0, 0}, Case{1, 12, 0, 0},
                        Case{0, 7, 59, 354}, Case{2, 15, 30, 465}}) {
    EXPECT_FLOAT_EQ(ClockHand::AngleFor(c.kind, c.hour, c.minute), c.degrees) << c.kind << " " << c.hour;
  }
  EXPECT_EQ(ClockHand::ValueFor(0, 23, 59), 59);
  EXPECT_EQ(ClockHand::ValueFor(1, 23, 59), 1439);
}

TEST(QuitScreenEffect, TheSqueezeEndsAfterHalfASecondsWorthOfFrames) {
  EXPECT_FLOAT_EQ(QuitScreenEffect::SqueezedHeight(0, 60), 1);
  EXPECT_NEAR(QuitScreenEffect::SqueezedHeight(29, 60), 1 - 29.0f / 30, 1e-6);
  EXPECT_FLOAT_EQ(QuitScreenEffect::SqueezedHeight(30, 60), 0);
  // Half a second at 300 frames is 150: frame 148 leaves 2/150, about 0.013, and frame 149 about
  // 0.007.
  EXPECT_GE(QuitScreenEffect::SqueezedHeight(148, 300), 0.01f);
  EXPECT_LT(QuitScreenEffect::SqueezedHeight(149, 300), 0.01f);
}

}  // namespace
}  // namespace quenzo
