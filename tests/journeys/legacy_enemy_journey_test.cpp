// The enemy of the older design, set down in an arena beside the player: it notices him, comes for him, falls to
// hits and is counted, then sinks away.

#include <gtest/gtest.h>

#include "engine/navigation/nav_mesh_agent.h"
#include "game/core/definitions/rules/wave_rules.h"
#include "game/core/definitions/rules_of_play.h"
#include "game/match/enemies/legacy/enemy_controller.h"
#include "game/match/enemies/legacy/enemy_health.h"
#include "game/match/enemies/legacy/enemy_stats.h"
#include "game/match/enemies/wave_spawner.h"
#include "game/match/player/player_controller.h"
#include "game/match/player/player_vitals.h"
#include "game/match/state/match_scores.h"
#include "support/journey.h"
#include "support/matches.h"

namespace quenzo {
namespace {

constexpr char kWalker[] = "enemies/legacy_walker";

class LegacyEnemyJourney : public Journey {};

TEST_F(LegacyEnemyJourney, ItComesForThePlayerFallsToHitsAndIsCounted) {
  Play(TrainedProfile().StartingIn("Blank"), [](Game& game) {
    WaveSpawner::SetArenaGoalOverride(0);  // No wave: the one enemy alone.
    BeginArena(game, "ArenaQuarry");
    const Ref<PlayerController> player = PlayerController::Local();
    const Vector3 ahead = player->myTransform->TransformPoint({0, 0, 9});
    const Ref<GameObject> walker = Instantiate(Resources::Load<GameObject>(kWalker), ahead, Quaternion::identity);
    const Ref<EnemyController> enemy = walker->GetComponent<EnemyController>();
    const Ref<EnemyHealth> health = walker->GetComponent<EnemyHealth>();
    game.Step();
    ASSERT_TRUE(enemy->stats);
    EXPECT_EQ(WaveSpawner::Instance->get_AliveCount(), 1);
    EXPECT_GT(enemy->stats->runSpeed, 2.5f * 0.75f) << "jittered up by 0.5, and slowed for the first wave";

    game.WaitUntil("it notices the player", [&] { return static_cast<bool>(enemy->target); }, 3);
    const float start = Vector3::Distance(walker->transform()->position(), player->myTransform->position());
    game.WaitUntil(
        "it comes close",
        [&] {
          return Vector3::Distance(walker->transform()->position(), player->myTransform->position()) <
                 enemy->stats->attackRange;
        },
        15);
    EXPECT_LT(Vector3::Distance(walker->transform()->position(), player->myTransform->position()), start);
    game.Screenshot("legacy_enemy_close");
    EXPECT_EQ(player->vitals->get_Health(), player->vitals->get_MaxHealth()) << "it never hurts the player";

    // A hit that leaves it standing earns the rule's points, as one on a creature does.
    const RulesOfPlay shipped = RulesOfPlay::Get();
    RulesOfPlay changed = shipped;
    changed.creatureHitPoints = 7;
    RulesOfPlay::Use(changed);
    const int score = MatchScores::Current().get_MatchScore();
    health->ApplyHit(player->myTransform, -10);
    RulesOfPlay::Use(shipped);
    EXPECT_TRUE(health->flashing);
    EXPECT_EQ(MatchScores::Current().get_MatchScore(), score + 7);
    health->ApplyHit(player->myTransform, -1000);
    EXPECT_EQ(enemy->stats->health, 0);
    game.WaitUntil("its death", [&] { return enemy->dead; }, 1);
    EXPECT_EQ(WaveSpawner::Instance->GetProtectedCounter(), 1);
    game.Wait(0.3f);
    game.Screenshot("legacy_enemy_dies");
    game.WaitUntil("it is gone", [&] { return !walker; }, 5);
  });
}

TEST(EnemySensor, ChoosesThePlayerOrTheNearerDeployedObjectWithinSight) {
  using Choice = EnemySensor::Choice;
  const struct {
    bool invisible;
    float player, deployed;
    Choice choice;
  } cases[] = {
      {false, 5, 1e9f, Choice::Player},  {false, 5, 5, Choice::Deployed},  {false, 4, 5, Choice::Player},
      {false, 20, 5, Choice::Deployed},  {true, 5, 1e9f, Choice::None},    {true, 5, 10, Choice::Deployed},
      {false, 17, 1e9f, Choice::Player}, {false, 17.5f, 18, Choice::None},
  };
  for (const auto& c : cases)
    EXPECT_EQ(EnemySensor::Choose(c.invisible, c.player, c.deployed, 17), c.choice);
}

TEST(EnemyController, AttacksComeFasterAndChasesQuickerWithTheLevel) {
  const WaveRules& rules = WaveRules::Get();
  EXPECT_FLOAT_EQ(rules.EnemyAttackInterval(2, 0), 2);
  EXPECT_NEAR(rules.EnemyAttackInterval(1, 10), 0.599f, 0.001f);
  EXPECT_NEAR(rules.EnemyRunSpeed(1, 10), 1.629f, 0.001f);
  EXPECT_NEAR(EnemyController::SignedAngle({1, 0, 0}, {0, 0, 1}, {0, 1, 0}), -90, 1e-3f);
}

}  // namespace
}  // namespace quenzo
