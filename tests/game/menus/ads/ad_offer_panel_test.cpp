/*
 * Checks the countdown text: hours appear from 3600 seconds on, fractions are dropped, so 61.9
 * reads 01:01, and time below zero reads 00:00.
 */
#include "game/menus/ads/ad_offer_panel.h"

#include <gtest/gtest.h>

namespace quenzo {
namespace {

TEST(AdOfferPanel, CountsDownInHoursOnlyFromAnHourOn) {
  const struct {
    double seconds;
    const char* text;
  } cases[] = {{3605, "1:00:05"}, {3599, "59:59"}, {61.9, "01:01"}, {0, "00:00"}, {-5, "00:00"}};
  for (const auto& [seconds, text] : cases) {
    EXPECT_EQ(AdOfferPanel::FormatCountdown(TimeSpan::FromSeconds(seconds)), text) << seconds;
  }
}

}  // namespace
}  // namespace quenzo
