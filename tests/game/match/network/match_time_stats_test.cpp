#include "game/match/network/match_time_stats.h"

#include <gtest/gtest.h>

#include "engine/scene/frame_loop.h"
#include "game/online/services/online_services.h"

namespace quenzo {
namespace {

// Play time counts while the game is played, and not while a touch has lain on the screen for half a minute on end.
TEST(MatchTimeStats, ATouchHeldOnEndIsNoPlay) {
  const Ref<GameObject> host = GameObject::Create("Persistent");
  host->AddComponent<MatchTimeStats>();
  // Dormant, so that its own touch watch leaves the flag as the test sets it.
  const Ref<OnlineServices> online = GameObject::CreateDormant("Services")->AddComponent<OnlineServices>();
  OnlineServices::Instance = online;
  FrameLoop::StepFor(2);
  const float played = MatchTimeStats::get_TotalSeconds();
  EXPECT_NEAR(played, 2, 0.1f);
  online->touchHeld = true;
  FrameLoop::StepFor(2);
  EXPECT_FLOAT_EQ(MatchTimeStats::get_TotalSeconds(), played);
}

}  // namespace
}  // namespace quenzo
