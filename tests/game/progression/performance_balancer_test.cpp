#include "game/progression/rating/performance_balancer.h"

#include <gtest/gtest.h>

#include "game/core/definitions/progress_keys.h"
#include "game/storage/storage.h"

namespace quenzo {
namespace {

void Record(PerformanceBalancer& balancer, int kills, int deaths) {
  for (int kill = 0; kill < kills; ++kill)
    balancer.RecordKill();
  for (int death = 0; death < deaths; ++death)
    balancer.RecordDeath();
}

// After ten warm-up events the factors follow the kills to deaths of the last thirty: a weak player is helped, a
// strong one held back, and neither is pushed the other way.
TEST(PerformanceBalancer, OnceWarmedUpTheFactorsFollowTheRatio) {
  Storage::SetInt(ProgressKeys::get_TutorialFinishedKey(), 1);
  const Ref<PerformanceBalancer> balancer = PerformanceBalancer::get_Instance();
  ASSERT_EQ(balancer->mode, PerformanceBalancer::Mode::WarmUp);
  balancer->SetEnabledForMatch(true);
  Record(*balancer, 3, 6);
  EXPECT_EQ(balancer->mode, PerformanceBalancer::Mode::WarmUp);
  EXPECT_EQ(balancer->damageFactor, 1);
  Record(*balancer, 0, 1);  // 3 to 7: 0.4, so 50 - 0.4 * 50 = 30 % more.
  EXPECT_EQ(balancer->mode, PerformanceBalancer::Mode::Balancing);
  EXPECT_FLOAT_EQ(balancer->damageFactor, 1.3f);
  EXPECT_FLOAT_EQ(balancer->defenceFactor, 1.3f);

  Record(*balancer, 4, 0);  // 7 to 7: within the neutral band.
  EXPECT_FLOAT_EQ(balancer->damageFactor, 1);
  Record(*balancer, 16, 0);  // 23 to 7, above 2: 50 % less.
  EXPECT_FLOAT_EQ(balancer->GetRatio(), 23.f / 7);
  EXPECT_FLOAT_EQ(balancer->damageFactor, 0.5f);

  // A granted item boosts its own weapon until the boost is ended, though not past 1 for so strong a player.
  balancer->OnItemGranted("ranger");
  EXPECT_TRUE(balancer->IsItemBoostWeapon("ranger"));
  EXPECT_FALSE(balancer->IsItemBoostWeapon("scout"));
  EXPECT_FLOAT_EQ(balancer->GetItemBoostFactor(), 1);
  balancer->EndItemBoost();
  balancer->Apply();
  EXPECT_FALSE(balancer->IsItemBoostWeapon("ranger"));
}

// A new player's first events are protected: the damage taken is cut, and they are left out of the ratio.
TEST(PerformanceBalancer, ANewPlayersFirstEventsAreProtected) {
  const Ref<PerformanceBalancer> balancer = PerformanceBalancer::get_Instance();
  ASSERT_EQ(balancer->mode, PerformanceBalancer::Mode::NewPlayer);
  balancer->SetEnabledForMatch(true);
  balancer->Apply();
  EXPECT_GT(balancer->defenceFactor, 1);
  EXPECT_EQ(balancer->damageFactor, 1);
  Record(*balancer, 0, 4);  // The first four are all protected.
  EXPECT_EQ(balancer->GetRatio(), 0);
  EXPECT_TRUE(balancer->HasEnoughEvents());  // Counted all the same.
  balancer->OnTrainingFinished();
  EXPECT_EQ(balancer->mode, PerformanceBalancer::Mode::WarmUp);
}

}  // namespace
}  // namespace quenzo
