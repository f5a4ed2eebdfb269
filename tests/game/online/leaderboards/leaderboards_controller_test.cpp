/*
 * Pins three text conversions of the online screens: time left, request time and ratio. They are
 * static calls on plain values, so the tests set up no window.
 */
#include "game/online/leaderboards/leaderboards_controller.h"

#include <gtest/gtest.h>

#include "engine/base/errors.h"
#include "game/online/profile/profile_window.h"

namespace quenzo {
namespace {

TEST(LeaderboardsController, NoTimeIsLeftBelowNothing) {
  EXPECT_THROW(LeaderboardsController::FormatTimeLeft(-1), OutOfRange);
}

TEST(LeaderboardsController, TheRequestTimeReadsBackAsItWasWritten) {
  const DateTime when(2026, 12, 28, 19, 30, 5, DateTimeKind::Utc);
  // The parser has to skip the blanks on both sides and still give back the same moment to the
  // second.
  const std::optional<DateTime> read =
      LeaderboardsController::ParseRequestTime(" " + LeaderboardsController::FormatRequestTime(when) + " ");
  ASSERT_TRUE(read);
  EXPECT_EQ(*read, when);
  EXPECT_FALSE(LeaderboardsController::ParseRequestTime("soon"));
  EXPECT_FALSE(LeaderboardsController::ParseRequestTime(""));
}

TEST(ProfileWindow, RatiosShowTwoPlacesAtMostAndNoTrailingZeros) {
  EXPECT_EQ(ProfileWindow::FormatRatio(7), "7");
  EXPECT_EQ(ProfileWindow::FormatRatio(2.5f), "2.5");
  // A third is cut to 0.33, while 2.5 is not padded to 2.50.
  EXPECT_EQ(ProfileWindow::FormatRatio(1.0f / 3), "0.33");
  EXPECT_EQ(ProfileWindow::FormatRatio(0), "0");
}

}  // namespace
}  // namespace quenzo
