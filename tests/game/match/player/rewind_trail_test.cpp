#include "game/match/player/rewind_trail.h"

#include <gtest/gtest.h>

namespace quenzo {
namespace {

RewindTrail::Spot At(float x) {
  return {.position = {x, 0, 0}};
}

// Spots are kept an interval apart, and a full trail gives back the oldest of the last ten.
TEST(RewindTrail, TheOldestOfTheLastTenSpotsKeptAnIntervalApartIsTheOneToGoBackTo) {
  const struct {
    int recorded;
    float step;
    float oldest;
  } cases[] = {
      {1, 0.5f, 0}, {9, 0.5f, 0}, {10, 0.5f, 0}, {11, 0.5f, 1}, {25, 0.5f, 15},  // Round the ring more than once.
      {5, 0.1f, 0},  // Closer than the interval: some are dropped, never the first.
  };
  for (const auto& c : cases) {
    RewindTrail trail;
    for (int i = 0; i < c.recorded; ++i)
      trail.Record(At(static_cast<float>(i)), 1 + c.step * i);
    ASSERT_FALSE(trail.IsEmpty()) << c.recorded;
    EXPECT_EQ(trail.Oldest().position.x, c.oldest) << c.recorded << " spots " << c.step << " s apart";
  }
}

TEST(RewindTrail, AClearedTrailIsEmptyAndKeepsTheNextSpotAtOnce) {
  RewindTrail trail;
  EXPECT_TRUE(trail.IsEmpty());
  trail.Record(At(1), 1);
  trail.Clear();
  EXPECT_TRUE(trail.IsEmpty());
  trail.Record(At(2), 1.1f);
  ASSERT_FALSE(trail.IsEmpty());
  EXPECT_EQ(trail.Oldest().position.x, 2);
}

}  // namespace
}  // namespace quenzo
