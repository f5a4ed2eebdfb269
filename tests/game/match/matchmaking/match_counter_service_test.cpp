/*
 * Exercises two single-instance counters: one maps the number of matches to an action from the
 * remote settings, the other tallies requests and showings during a visit. Both outlive a test, so
 * their state carries over.
 */
#include "game/match/matchmaking/match_counter_service.h"

#include <gtest/gtest.h>

#include "game/match/matchmaking/offer_visit_counters.h"
#include "game/online/config/remote_config.h"

namespace quenzo {
namespace {

TEST(MatchCounterService, WithoutActionsEveryPlaceIsActionZero) {
  // The settings are shared, so each test sets its own list first.
  RemoteConfig::get_Settings().matchActions.clear();
  for (const int place : {0, 1, 7, -3})
    EXPECT_EQ(MatchCounterService::GetActionForCount(place), 0);
}

TEST(MatchCounterService, TheListGoesRoundAndTheCountStartsAgainAfterAMatch) {
  RemoteConfig::get_Settings().matchActions = {0, 0, 1};
  // The place is taken modulo the list's length: 5 % 3 is 2, which holds action 1, and 9 % 3 is 0.
  for (const auto& [place, action] : std::vector<std::pair<int, int>>{{0, 0}, {2, 1}, {4, 0}, {5, 1}, {8, 1}, {9, 0}}) {
    EXPECT_EQ(MatchCounterService::GetActionForCount(place), action) << place;
  }
  MatchCounterService& counter = *MatchCounterService::get_Instance();
  // Advance returns the new count, so this needs a counter that stands at 0 on entry.
  EXPECT_EQ(counter.Advance(), 1);
  EXPECT_EQ(counter.Advance(), 2);
  EXPECT_EQ(counter.GetCurrentAction(), 1);
  counter.OnMatchFinished();
  EXPECT_EQ(counter.get_Count(), 0);
  EXPECT_EQ(counter.GetCurrentAction(), 0);
}

TEST(OfferVisitCounters, CountsUntilTheVisitEnds) {
  OfferVisitCounters& visit = *OfferVisitCounters::get_Instance();
  visit.IncrementRequests();
  visit.IncrementRequests();
  visit.IncrementShown();
  EXPECT_EQ(visit.get_TotalCount(), 3);
  EXPECT_EQ(visit.ToString(), "{requested: 2, shown: 1}");
  visit.Reset();
  EXPECT_EQ(visit.get_TotalCount(), 0);
}

}  // namespace
}  // namespace quenzo
