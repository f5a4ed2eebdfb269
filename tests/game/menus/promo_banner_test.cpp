/*
 * Checks two separate parts of the promo banner: how the address of its picture is built for a
 * screen height, and how a pause of the application affects the shared counters of a visit.
 */
#include "game/menus/popups/promo_banner.h"

#include <gtest/gtest.h>

#include "engine/base/clock.h"
#include "game/match/matchmaking/offer_visit_counters.h"
#include "support/test_world.h"

namespace quenzo {
namespace {

// The size goes in before the last dot of the file name, so "cup.v2.png" becomes
// "cup.v2_medium.png". A dot in a folder name, as in "a.b/cup", is no extension. The heights pin
// the steps between 480 and 500 and between 768 and 900.
TEST(PromoBanner, ThePictureSizeFollowsTheScreenHeight) {
  const struct {
    std::string address;
    int height;
    std::string expected;
  } cases[] = {
      {"/docs/promo/cup.png", 480, "/docs/promo/cup.png"},
      {"/docs/promo/cup.png", 500, "/docs/promo/cup_medium.png"},
      {"/docs/promo/cup.png", 768, "/docs/promo/cup_medium.png"},
      {"/docs/promo/cup.png", 900, "/docs/promo/cup_large.png"},
      {"/docs/promo/cup.png", 1536, "/docs/promo/cup_large.png"},
      {"https://example.org/a.b/cup.v2.png", 768, "https://example.org/a.b/cup.v2_medium.png"},
      // Without an extension there is no place for the size.
      {"https://example.org/a.b/cup", 1536, "https://example.org/a.b/cup"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PromoBanner::BuildPictureUrl(c.address, c.height), c.expected) << c.address << " at " << c.height;
  }
}

// A return after more than an hour away begins a new visit, whose counts start again; an hour exactly does not.
TEST(PromoBanner, AnHourAwayKeepsTheVisitsCountsAndLongerResetsThem) {
  Clock::Simulate(DateTime(2026, 3, 1));
  const Ref<PromoBanner> banner = SpawnObject("{name: Banner, PromoBanner: {}}")->GetComponent<PromoBanner>();
  OfferVisitCounters& counters = *OfferVisitCounters::get_Instance();
  counters.Reset();
  counters.IncrementRequests();
  counters.IncrementShown();
  // One request and one showing make the total of 2. The cases share the counters and run in
  // order: the exact gap has to come first, because the longer one clears them.
  const struct {
    double away;
    int total;
  } cases[] = {{OfferVisitCounters::kVisitGapSeconds, 2}, {OfferVisitCounters::kVisitGapSeconds + 1, 0}};
  for (const auto& test : cases) {
    banner->OnApplicationPause(true);
    Clock::Advance(test.away);
    banner->OnApplicationPause(false);
    EXPECT_EQ(counters.get_TotalCount(), test.total) << "away for " << test.away << " s";
  }
  EXPECT_EQ(PromoBanner::get_ShownCount(), 0);
  Destroy(banner->gameObject());
}

}  // namespace
}  // namespace quenzo
