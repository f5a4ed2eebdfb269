#include "game/match/props/timed_prefab_spawner.h"

#include <gtest/gtest.h>

namespace quenzo {
namespace {

// Every device counts the same periods of the room's clock, so a late joiner waits for the next one.
TEST(TimedPrefabSpawner, CountsWholePeriodsOfTheSharedClock) {
  EXPECT_EQ(TimedPrefabSpawner::PeriodIndex(0, 120), 0);
  EXPECT_EQ(TimedPrefabSpawner::PeriodIndex(119.9, 120), 0);
  EXPECT_EQ(TimedPrefabSpawner::PeriodIndex(120, 120), 1);
  EXPECT_EQ(TimedPrefabSpawner::PeriodIndex(1000.7, 120.9), 8);
  EXPECT_EQ(TimedPrefabSpawner::PeriodIndex(50, 0.5f), 0);
}

}  // namespace
}  // namespace quenzo
