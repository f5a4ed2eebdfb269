/*
 * Checks three small pure functions of the menu widgets: a window of the clock, a frame number and
 * a sprite's name.
 */
#include <gtest/gtest.h>

#include "game/menus/widgets/sprites/sprite_animation.h"
#include "game/menus/widgets/state/hour_window_object.h"

namespace quenzo {
namespace {

TEST(HourWindowObject, StaysOnlyInAnHoursLastMinutesAndTheDaysLastHour) {
  struct Case {
    int hour;
    int minute;
    bool stays;
  };
  for (const Case& c : {Case{22, 54, false}, Case{22, 55, true}, Case{23, 0, true}, Case{14, 30, false},
                        Case{14, 57, true}, Case{0, 0, false}}) {
    EXPECT_EQ(HourWindowObject::IsInWindow(c.hour, c.minute), c.stays) << c.hour << ":" << c.minute;
  }
}

// The frame is the whole part of time times rate, wrapped by the count: 1.25 * 10 gives 12, and 12
// over 4 leaves 0. A single frame or a rate of 0 gives -1.
TEST(RealtimeSpriteAnimation, EveryCopyShowsTheFrameOfTheClock) {
  EXPECT_EQ(RealtimeSpriteAnimation::FrameAt(0.5, 10, 4), 1);
  EXPECT_EQ(RealtimeSpriteAnimation::FrameAt(1.25, 10, 4), 0);
  EXPECT_EQ(RealtimeSpriteAnimation::FrameAt(9.0, 10, 1), -1);
  EXPECT_EQ(RealtimeSpriteAnimation::FrameAt(9.0, 0, 4), -1);
}

TEST(LanguageSprite, OnlyAKnownLanguageHasASprite) {
  EXPECT_EQ(LanguageSprite::SpriteOf("English"), "flag_en");
  EXPECT_EQ(LanguageSprite::SpriteOf("Klingon"), "");
}

}  // namespace
}  // namespace quenzo
