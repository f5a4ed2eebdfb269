/*
 * Moves a simulated clock through play, absence and midnight, and checks that the play time counts
 * the current day's seconds in the foreground and survives a new instance once saved.
 */
#include "game/core/timing/time_source.h"

#include "engine/base/clock.h"
#include "engine/scene/frame_loop.h"

namespace quenzo {
namespace {

double Played() {
  return TimeSource::get_Instance()->get_CurrentPlayTime().TotalSeconds();
}

void StayAway(double seconds) {
  FrameLoop::SetPaused(true);
  Clock::Advance(seconds);
  FrameLoop::SetPaused(false);
}

TEST(TimeSource, CountsTodaysForegroundTimeOnly) {
  Clock::Simulate(DateTime(2030, 5, 1, 23, 0, 0, DateTimeKind::Utc));
  EXPECT_EQ(Played(), 0);
  Clock::Advance(600);
  StayAway(600);
  Clock::Advance(30);
  EXPECT_EQ(Played(), 630);

  TimeSource::get_Instance()->Save();
  DestroyImmediate(TimeSource::get_Instance());
  EXPECT_EQ(Played(), 630);

  Clock::Advance(2370 + 600);  // To ten past midnight.
  StayAway(1);
  // The 630 seconds and the 2370 up to midnight belong to yesterday, which leaves 600.
  EXPECT_EQ(Played(), 600);
  StayAway(86400);
  EXPECT_EQ(Played(), 0);
}

}  // namespace
}  // namespace quenzo
