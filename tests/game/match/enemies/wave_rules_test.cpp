/*
 * Checks the number rules behind enemy waves, item drops and projectiles: weighted draws, splash
 * damage, weapon names, damage by tier and the roster tables. Nearly everything is a static
 * function called with fixed input, so no match has to run. The damage by tier also depends on the
 * shared ExperienceController, which its test creates and takes away again.
 */
#include <gtest/gtest.h>

#include "game/items/wear/wear_tags.h"
#include "game/match/enemies/throwing_creature.h"
#include "game/match/enemies/wave_spawner.h"
#include "game/match/projectiles/projectile_kinds.h"
#include "game/match/waves/enemy_spawn_director.h"
#include "game/progression/appearance/equipped_items.h"
#include "game/progression/levels/experience_controller.h"
#include "game/storage/storage.h"

namespace quenzo {
namespace {

TEST(ZoneItemDrops, ADrawPicksTheFirstEntryWhoseRunningSumPassesIt) {
  // Weights 1, 2, 3 have the running sums 1, 3, 6, so a draw of 5.5 passes the first two and takes
  // index 2. With 0, 4 a draw of 0 does not lie below the first sum, 0, so the weightless entry is
  // skipped.
  const struct {
    std::vector<int> weights;
    float draw;
    int index;
  } cases[] = {
      {{1, 2, 3}, 0, 0},    {{1, 2, 3}, 0.99f, 0}, {{1, 2, 3}, 1, 1},  // A draw on a boundary takes the next entry.
      {{1, 2, 3}, 5.5f, 2}, {{0, 0, 0}, 0, 0},                         // Without weight, the first.
      {{0, 4}, 0, 1},
  };
  for (const auto& entry : cases) {
    EXPECT_EQ(EnemySpawnDirector::IndexForDraw(entry.weights, entry.draw), entry.index) << entry.draw;
  }
}

TEST(ZoneItemDrops, NothingDropsWhenEveryKindIsRefused) {
  int draws = 0;
  const auto refuseAll = [&](int) {
    ++draws;
    return false;
  };
  EXPECT_EQ(EnemySpawnDirector::ChooseIndex({1, 1, 1}, refuseAll), std::nullopt);
  EXPECT_EQ(draws, 3);  // Each kind is asked once.
  // Refused kinds leave the draw, so the one allowed kind is found every time. In the next case
  // the one allowed kind has no weight, which counts as nothing to drop.
  EXPECT_EQ(EnemySpawnDirector::ChooseIndex({1, 1, 1}, [](int index) { return index == 2; }), 2);
  EXPECT_EQ(EnemySpawnDirector::ChooseIndex({1, 0, 1}, [](int index) { return index == 1; }), std::nullopt);
}

// A few allowed kinds among hundreds still drop every time, each by its share of their weights.
TEST(ZoneItemDrops, TheAllowedFewAreDrawnByTheirOwnWeights) {
  std::vector<int> weights(400, 5);
  weights[7] = 1;
  weights[300] = 3;
  int counts[2] = {0, 0};
  for (int round = 0; round < 4000; ++round) {
    const std::optional<int> index =
        EnemySpawnDirector::ChooseIndex(weights, [](int index) { return index == 7 || index == 300; });
    ASSERT_TRUE(index);
    // The comparison serves as the index: counts[1] counts draws of 300, counts[0] those of 7. The
    // expected share is 3 / (1 + 3) = 0.75, whatever the 398 refused kinds weigh.
    ++counts[*index == 300];
  }
  EXPECT_NEAR(counts[1] / 4000.0, 0.75, 0.04);
}

TEST(ThrowingCreatures, ASplashWeakensLinearlyInTheSquaredDistance) {
  const struct {
    float squaredDistance;
    float damage;
  } cases[] = {{0, 20}, {9, 4}, {4.5f, 12}, {8, 5.77f}};
  for (const auto& entry : cases) {
    EXPECT_EQ(ThrowingCreature::SplashDamage(4, 20, 9, entry.squaredDistance), std::trunc(entry.damage))
        << entry.squaredDistance;
  }
}

TEST(WeaponProjectiles, OnlyAWeaponsOwnNameBecomesAPath) {
  EXPECT_FALSE(ProjectileKinds::IsKnownWeaponName(""));
  EXPECT_FALSE(ProjectileKinds::IsKnownWeaponName("../../settings"));
  // The name has to match as a whole: beginning and ending with a real weapon's name is not
  // enough.
  EXPECT_FALSE(ProjectileKinds::IsKnownWeaponName("Weapon281/../Weapon281"));
  EXPECT_FALSE(ProjectileKinds::IsKnownWeaponName("Weapon99999"));
  EXPECT_TRUE(ProjectileKinds::IsKnownWeaponName("Weapon281"));
}

TEST(WeaponProjectiles, ALaunchedShotHitsWithItsValueAtThePlayersTier) {
  const std::vector<float> levels = {10, 20, 30};
  ExperienceController::Instance = nullptr;
  EXPECT_EQ(ProjectileKinds::LaunchedHitDamage(levels, 2), 10) << "with no level known, the first value";
  ExperienceController::Instance = GameObject::Create("Experience")->AddComponent<ExperienceController>();
  // Tiers count from zero, so tier 1 is the second value.
  EXPECT_EQ(ProjectileKinds::LaunchedHitDamage(levels, 1), 20);
  EXPECT_EQ(ProjectileKinds::LaunchedHitDamage(levels, 7), 30) << "a tier past the list takes its last value";
  EXPECT_EQ(ProjectileKinds::LaunchedHitDamage({}, 1), 0);
  DestroyImmediate(ExperienceController::Instance->gameObject());
  ExperienceController::Instance = nullptr;
}

TEST(WeaponProjectiles, TheKindsThatHurtAllAroundThem) {
  // The two lists together name each kind from 0 to 25 once, so a kind that changes group fails
  // here.
  for (int kind : {0, 1, 4, 5, 7, 8, 10, 11, 13, 15, 17, 18, 21, 22, 23, 24})
    EXPECT_TRUE(ProjectileKinds::IsAreaKind(static_cast<ProjectileKind>(kind))) << kind;
  for (int kind : {2, 3, 6, 9, 12, 14, 16, 19, 20, 25})
    EXPECT_FALSE(ProjectileKinds::IsAreaKind(static_cast<ProjectileKind>(kind))) << kind;
}

TEST(WaveRosters, TheTablesHoldEveryLevelAndWave) {
  ASSERT_EQ(WaveSpawner::LevelRosters().size(), 21u);
  EXPECT_EQ(WaveSpawner::LevelRosters().at(6), (WaveSpawner::Roster{"CellarRat", "CellarSpider", "CellarSpider"}));
  EXPECT_EQ(WaveSpawner::ArenaRosters(false).size(), 8u);
  EXPECT_EQ(WaveSpawner::ArenaRosters(true).size(), 6u);
  EXPECT_EQ(WaveSpawner::DefaultRoster(), (WaveSpawner::Roster{"Shambler"}));
  EXPECT_EQ(WaveSpawner::GetArenaGoal(), 45);
  WaveSpawner::SetArenaGoalOverride(10);
  EXPECT_EQ(WaveSpawner::GetArenaGoal(), 10);
}

}  // namespace
}  // namespace quenzo
