#include <gtest/gtest.h>

#include "game/progression/campaign/campaign_boxes.h"

namespace quenzo {
namespace {

// Every level of the boxes has a clock for its third star: a minute, and twelve seconds for each kill that its boss
// waits for.
TEST(CampaignClock, EveryBoxedLevelHasAClockThatGrowsWithItsKills) {
  for (const CampaignBox& box : CampaignBoxes::All()) {
    for (const CampaignLevel& level : box.levels) {
      EXPECT_EQ(level.threshold, 60.f + 12.f * static_cast<float>(level.killGoal)) << level.name;
    }
  }
  EXPECT_EQ(CampaignBoxes::FindLevel("Farmyard").threshold, 180);
  EXPECT_EQ(CampaignBoxes::FindLevel("Orchard").threshold, 240);
}

}  // namespace
}  // namespace quenzo
