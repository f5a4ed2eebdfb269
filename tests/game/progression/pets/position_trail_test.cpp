/*
 * Feeds a trail from a source that the test moves, stepping its sampling by hand, then reads the
 * waypoints back in order and checks the inactive cases.
 */
#include "game/progression/pets/position_trail.h"

#include <gtest/gtest.h>

namespace quenzo {
namespace {

TEST(PositionTrail, KeepsAWaypointOnceTheSourceHasMovedFarEnoughAndReadsThemInOrder) {
  const Ref<PositionTrail> trail = GameObject::CreateDormant("Trail")->AddComponent<PositionTrail>();
  Vector3 at;
  // The source captures by reference, so assigning to the variable moves it. Begin keeps the first
  // waypoint at once.
  trail->Begin([&] { return at; }, 0.1f, 0.1f);
  ASSERT_EQ(trail->get_Waypoints().size(), 1u);
  at = {0.44f, 0, 0};  // A squared distance under 0.2.
  trail->Sample(0.1f);
  EXPECT_EQ(trail->get_Waypoints().size(), 1u);
  // 0.45 squared is 0.2025, just over the limit.
  at = {0.45f, 0, 0};
  trail->Sample(0.05f);  // Before the interval: no sample.
  EXPECT_EQ(trail->get_Waypoints().size(), 1u);
  trail->Sample(0.05f);
  ASSERT_EQ(trail->get_Waypoints().size(), 2u);
  EXPECT_EQ(trail->Current(), Vector3::zero);
  ASSERT_TRUE(trail->HasNext());
  EXPECT_EQ(trail->Next(), at);
  EXPECT_FALSE(trail->HasNext());

  trail->End();
  trail->Restart();  // Inactive: nothing.
  EXPECT_TRUE(trail->get_Waypoints().empty());
  trail->Begin(nullptr, 0.1f, 0.1f);
  EXPECT_FALSE(trail->get_Active());
}

}  // namespace
}  // namespace quenzo
