#include "support/frame_statistics.h"

#include <gtest/gtest.h>

namespace quenzo {
namespace {

// The frame a figure names must be the frame the figure is, not the last one or the first of the sorted copy.
TEST(FrameStatistics, TheMedianAndPercentileFramesAreTheFramesWhoseTimesTheFiguresAre) {
  const std::vector<double> frames = {9, 30, 12, 10, 11, 50, 8};
  EXPECT_EQ(Median(frames), 11);
  EXPECT_EQ(frames[MedianIndex(frames)], Median(frames));
  EXPECT_EQ(MedianIndex(frames), 4u);
  for (const double percent : {0.0, 25.0, 50.0, 90.0, 99.0, 100.0}) {
    EXPECT_EQ(frames[PercentileIndex(frames, percent)], Percentile(frames, percent)) << percent;
  }
  EXPECT_EQ(PercentileIndex(frames, 100), 5u);
  // Of equal times, the earliest frame; and nothing to name in an empty run.
  EXPECT_EQ(MedianIndex({7, 3, 7, 7, 1}), 0u);
  EXPECT_EQ(MedianIndex({}), 0u);
  EXPECT_EQ(Median({}), 0);
}

TEST(FrameStatistics, TheSpreadGivesTheFewestTheMedianAndTheMost) {
  const Spread draws = SpreadOf({68, 53, 114, 116, 60, 61, 62});
  EXPECT_EQ(draws.fewest, 53);
  EXPECT_EQ(draws.median, 62);
  EXPECT_EQ(draws.most, 116);
  EXPECT_EQ(draws.count, 7u);
  const Spread none = SpreadOf({});
  EXPECT_EQ(none.count, 0u);
  EXPECT_EQ(none.most, 0);
}

}  // namespace
}  // namespace quenzo
