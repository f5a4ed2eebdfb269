// The enemy of the older design, set down in an arena beside the player: it notices him, comes for him, falls to
// hits and is counted, then sinks away.

#include <gtest/gtest.h>

#include "engine/navigation/nav_mesh_agent.h"
#include "engine/scene/lifetime.h"
#include "game/core/definitions/rules/wave_rules.h"
#include "game/core/definitions/rules_of_play.h"
#include "game/match/enemies/legacy/enemy_controller.h"
#include "game/match/enemies/legacy/enemy_health.h"
#include "game/match/enemies/legacy/enemy_stats.h"
#include "game/match/enemies/legacy/networked_enemy.h"
#include "game/match/enemies/wave_spawner.h"
#include "game/match/matchmaking/match_mode_state.h"
#include "game/match/player/player_controller.h"
#include "game/match/player/player_vitals.h"
#include "game/match/state/match_scores.h"
#include "game/match/state/match_type.h"
#include "support/journey.h"
#include "support/matches.h"

namespace quenzo {
namespace {

constexpr char kWalker[] = "enemies/legacy_walker";

// Serves only the test that plays a whole match. The later ones are plain TESTs that call the
// classes directly, without a running game.
class LegacyEnemyJourney : public Journey {};

TEST_F(LegacyEnemyJourney, ItComesForThePlayerFallsToHitsAndIsCounted) {
  Play(TrainedProfile().StartingIn("Blank"), [](Game& game) {
    WaveSpawner::SetArenaGoalOverride(0);  // No wave: the one enemy alone.
    BeginArena(game, "ArenaQuarry");
    const Ref<PlayerController> player = PlayerController::Local();
    // Local z is forward, so the walker stands 9 units ahead of the player whichever way he faces.
    const Vector3 ahead = player->myTransform->TransformPoint({0, 0, 9});
    const Ref<GameObject> walker = Instantiate(Resources::Load<GameObject>(kWalker), ahead, Quaternion::identity);
    const Ref<EnemyController> enemy = walker->GetComponent<EnemyController>();
    const Ref<EnemyHealth> health = walker->GetComponent<EnemyHealth>();
    // The walker gets one frame before its stats and the alive count are read.
    game.Step();
    ASSERT_TRUE(enemy->stats);
    // The walker was instantiated here and not by the spawner, so a count of 1 means that an enemy
    // set down by hand is counted too.
    EXPECT_EQ(WaveSpawner::Instance->get_AliveCount(), 1);
    // The bound is 2.5 x 0.75 = 1.875 and strict: a walker slowed but not jittered up, at exactly
    // 1.875, would fail.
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
    // If attackRange were longer than the first distance, the wait above would end at once. This
    // check asks that the walker really came nearer.
    EXPECT_LT(Vector3::Distance(walker->transform()->position(), player->myTransform->position()), start);
    game.Screenshot("legacy_enemy_close");
    EXPECT_EQ(player->vitals->get_Health(), player->vitals->get_MaxHealth()) << "it never hurts the player";

    // A hit that leaves it standing earns the rule's points, as one on a creature does.
    const RulesOfPlay shipped = RulesOfPlay::Get();
    // A changed copy with an unusual value, 7, ties the points to the rule and not to a number
    // fixed elsewhere. The shipped rules go back right after the hit, before any expectation.
    RulesOfPlay changed = shipped;
    changed.creatureHitPoints = 7;
    RulesOfPlay::Use(changed);
    const int score = MatchScores::Current().get_MatchScore();
    // Damage is a negative amount. The 10 here must leave the walker alive, while the 1000 below
    // exceeds its health, which must stop at 0 and not go negative.
    health->ApplyHit(player->myTransform, -10);
    RulesOfPlay::Use(shipped);
    EXPECT_TRUE(health->flashing);
    EXPECT_EQ(MatchScores::Current().get_MatchScore(), score + 7);
    health->ApplyHit(player->myTransform, -1000);
    EXPECT_EQ(enemy->stats->health, 0);
    // Health is 0 as soon as the hit returns, but the dead flag may follow some frames later, so
    // it is waited for.
    game.WaitUntil("its death", [&] { return enemy->dead; }, 1);
    EXPECT_EQ(WaveSpawner::Instance->GetProtectedCounter(), 1);
    game.Wait(0.3f);
    game.Screenshot("legacy_enemy_dies");
    // The reference turns false once the object is destroyed, which is how the end of the sinking
    // is seen.
    game.WaitUntil("it is gone", [&] { return !walker; }, 5);
  });
}

// Offline the older parts play the walker and its co-op twin stays off; in co-op the twin plays it and switches the
// older parts off; in an online match of another mode no walker stays.
TEST(LegacyEnemy, EachModePlaysItWithItsOwnParts) {
  // A copy, put back on the last line, because MatchType is shared with the other tests. The
  // checks between are EXPECTs, which carry on after a failure, so that line is still reached.
  const MatchType kind = MatchType::Current();
  // The five older parts, read in a fixed order. The vectors compared below have length 5, so a
  // part added here must be added there.
  const auto parts = [](const Ref<GameObject>& walker) {
    return std::vector<bool>{
        walker->GetComponent<EnemyController>()->enabled(), walker->GetComponent<EnemySensor>()->enabled(),
        walker->GetComponent<EnemyTargetRelay>()->enabled(), walker->GetComponent<EnemyHealth>()->enabled(),
        walker->GetComponent<AreaWanderer>()->enabled()};
  };
  const Ref<GameObject> prefab = Resources::Load<GameObject>(kWalker);

  MatchModeState::ClearMatchMode();
  // The mode is set before Instantiate because the parts are checked straight after it, with no
  // frame between.
  MatchType::Current().IsMultiplayer = false;
  Ref<GameObject> walker = Instantiate(prefab, Vector3::zero, Quaternion::identity);
  EXPECT_EQ(parts(walker), std::vector<bool>(5, true)) << "offline";
  EXPECT_FALSE(walker->GetComponent<NetworkedEnemy>()->enabled()) << "offline";
  DestroyImmediate(walker);

  MatchModeState::MarkOnlineMatch(GameMode::kCoop);
  walker = Instantiate(prefab, Vector3::zero, Quaternion::identity);
  EXPECT_EQ(parts(walker), std::vector<bool>(5, false)) << "co-op";
  EXPECT_TRUE(walker->GetComponent<NetworkedEnemy>()->enabled()) << "co-op";
  DestroyImmediate(walker);

  MatchModeState::MarkOnlineMatch(GameMode::kTeamFight);
  walker = Instantiate(prefab, Vector3::zero, Quaternion::identity);
  // Here the walker has to remove itself, and it is looked for only after the frame has ended,
  // when pending destruction is carried out.
  Lifetime::EndFrame();
  EXPECT_FALSE(walker) << "a team fight";

  MatchModeState::ClearMatchMode();
  MatchType::Current() = kind;
}

TEST(EnemySensor, ChoosesThePlayerOrTheNearerDeployedObjectWithinSight) {
  using Choice = EnemySensor::Choice;
  // Distances are measured against a sight of 17, and 1e9 puts the deployed object out of reach. A
  // tie, 5 and 5, goes to the deployed object; a player at exactly 17 is still seen, at 17.5 no
  // longer. An invisible player is passed over, yet a deployed object at 10 is chosen.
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
  // The expected values agree with 5% compounded per level: 0.95^10 = 0.599 for the interval and
  // 1.05^10 = 1.629 for the speed. Level 0 leaves the interval of 2 as it is.
  EXPECT_NEAR(rules.EnemyAttackInterval(1, 10), 0.599f, 0.001f);
  EXPECT_NEAR(rules.EnemyRunSpeed(1, 10), 1.629f, 0.001f);
  // The sign follows the cross product: x cross z is (0, -1, 0), against the up axis, hence -90
  // and not 90.
  EXPECT_NEAR(EnemyController::SignedAngle({1, 0, 0}, {0, 0, 1}, {0, 1, 0}), -90, 1e-3f);
}

}  // namespace
}  // namespace quenzo
