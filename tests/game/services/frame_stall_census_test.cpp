/*
 * Checks how a long census is split into chunks for the log.
 */
#include "game/services/diagnostics/frame_stall_census.h"

#include <gtest/gtest.h>

namespace quenzo {
namespace {

TEST(FrameStallCensus, AnAndroidCensusOverTheLineLimitIsLoggedInChunks) {
  const int most = FrameStallCensus::kMostLines;
  EXPECT_EQ(FrameStallCensus::Chunks(std::vector<std::string>(most, "x"), true).size(), 1u);
  const auto two = FrameStallCensus::Chunks(std::vector<std::string>(most + 1, "x"), true);
  ASSERT_EQ(two.size(), 2u);
  // The first chunk holds the full limit of lines plus the marker that more follows; the one line
  // left over comes after a continuation marker.
  EXPECT_EQ(two[0].size(), static_cast<size_t>(most) + 1);
  EXPECT_EQ(two[0].back(), FrameStallCensus::kMoreFollows);
  EXPECT_EQ(two[1], (std::vector<std::string>{FrameStallCensus::kContinued, "x"}));
  // Without the Android flag the same lines stay in one chunk.
  EXPECT_EQ(FrameStallCensus::Chunks(std::vector<std::string>(most + 1, "x"), false).size(), 1u);
}

}  // namespace
}  // namespace quenzo
