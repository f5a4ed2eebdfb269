#include <gtest/gtest.h>

#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "game/core/definitions/rules_of_play.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/weapons/item_prefab.h"
#include "game/match/contacts/range_falloff.h"
#include "game/match/contacts/trigger_relay.h"
#include "game/match/enemies/creature.h"
#include "game/match/enemies/creature_brain.h"
#include "game/match/enemies/wave_spawner.h"
#include "game/match/hud/hud_combat_feedback.h"
#include "game/match/hud/match_hud.h"
#include "game/match/hud/timed_notice.h"
#include "game/match/player/damage_dealer.h"
#include "game/match/player/player_controller.h"
#include "game/match/player/player_statuses.h"
#include "game/match/player/weapon_firing.h"
#include "game/match/projectiles/projectile_pool.h"
#include "game/match/projectiles/weapon_projectile.h"
#include "game/match/setup/match_scene_initializer.h"
#include "protocol/game_modes.h"
#include "support/hit_recorder.h"
#include "support/journey.h"
#include "support/matches.h"

namespace quenzo {
namespace {

constexpr char kLauncher[] = "items/weapons/Weapon281";    // The pocket rocket.
constexpr char kCurseStaff[] = "items/weapons/Weapon201";  // The hex staff.
constexpr char kTarget[] = "enemies/EnemyJuggernaut";

// What each projectile model is meant to do to a creature standing in its way.
struct Shot {
  int model;
  bool hurts;
  float seconds;         // By when it has gone off and is back in the pool.
  bool launched = true;  // False: it is let go where it is, as those that pass through everything go off there.
};

class ProjectileJourney : public Journey {};

// A creature that stands still in front of the player, and the launcher whose model each shot swaps.
struct Stand {
  explicit Stand(Game& running) : game(running) {
    player = PlayerController::Local();
    launcher = Resources::Load<GameObject>(kLauncher)->GetComponent<ItemPrefab>();
  }

  void PlaceTarget() {
    if (target && !target->isDead) return;
    const Vector3 ahead = player->myTransform->TransformPoint({0, -1, 6});
    target = Instantiate(Resources::Load<GameObject>(kTarget), ahead, Quaternion::identity)->GetComponent<Creature>();
    game.Step();
    target->brain->set_enabled(false);
    target->GetComponent<NavMeshAgent>()->set_enabled(false);
    target->health = 10000;
  }

  Ref<WeaponProjectile> Fire(int model, bool launched) {
    launcher->projectileTimer = model;
    const Vector3 from = target->transform()->position() + Vector3{0, 1, -2.5f};
    const Ref<WeaponProjectile> shot = WeaponFiring::LaunchProjectile(launcher, from, Quaternion::identity, 1);
    game.WaitUntil("the model", [&] { return static_cast<bool>(shot->model); }, 2);
    if (launched) shot->GetComponent<Rigidbody>()->AddForce(Vector3::forward * shot->GetLaunchForce());
    return shot;
  }

  Game& game;
  Ref<PlayerController> player;
  Ref<ItemPrefab> launcher;
  Ref<Creature> target;
};

TEST_F(ProjectileJourney, EveryKindFliesGoesOffAndDoesItsJob) {
  Play(TrainedProfile().StartingIn("Blank"), [](Game& game) {
    WaveSpawner::SetArenaGoalOverride(0);  // The script brings its own creature.
    BeginArena(game, "ArenaQuarry");
    ASSERT_TRUE(ProjectilePool::Instance);
    Stand stand(game);
    // Kind 3 goes off only on special targets, kind 22 afflicts players, 18 and 36 are toys that tag, and the blasts of
    // 16 and 25 hurt nobody themselves: they leave a lingering effect behind. The floor mine (123) is let go, to lie on
    // the floor: launched, its arc ends within centimetres of the creature, and whether it grazes it there or sticks to
    // the floor first turns on the frame. On the floor it waits, pops up and goes off at its fuse.
    const std::vector<Shot> shots = {
        {100, true, 3},         {101, true, 3},         {102, true, 3},        {103, false, 6},        {104, true, 4},
        {105, true, 4},         {106, true, 4},         {107, true, 3},        {108, true, 4},         {109, true, 12},
        {110, true, 4},         {111, true, 4},         {112, true, 4},        {113, true, 3},         {114, true, 10},
        {115, true, 2},         {116, false, 4, false}, {117, true, 4, false}, {118, true, 4},         {119, true, 4},
        {120, true, 15},        {121, true, 6},         {122, false, 4},       {123, true, 16, false}, {124, true, 4},
        {125, false, 4, false}, {18, false, 4},         {36, false, 5},
    };
    for (const Shot& shot : shots) {
      SCOPED_TRACE(shot.model);
      stand.PlaceTarget();
      const float before = stand.target->health;
      const Ref<WeaponProjectile> projectile = stand.Fire(shot.model, shot.launched);
      EXPECT_TRUE(projectile->isActive);
      if (shot.model == 100) {
        game.Wait(0.15f);
        game.Screenshot("projectile_in_flight");
      }
      if (shot.model == 123) {
        game.Wait(1);
        EXPECT_TRUE(projectile->isDeployed);
        EXPECT_TRUE(projectile->isActive);
      }
      const std::string awaited = fmt::format("projectile {} to go off", shot.model);
      game.WaitUntil(awaited, [&] { return !projectile->isActive; }, shot.seconds);
      EXPECT_EQ(projectile->transform()->position(), WeaponProjectile::kParkingPoint);
      EXPECT_EQ(stand.target->health < before, shot.hurts);
    }
  });
}

// A drone deploys, a mine arms and a hopper pops up from the floor at the rules' seconds from its launch (the hopper's
// before its fuse of 15), with the shipped rules and with others. Each is let go on the floor ahead of the player.
TEST_F(ProjectileJourney, ADroneDeploysAMineArmsAndAHopperPopsUpOnTheRulesTimes) {
  Play(TrainedProfile().StartingIn("Blank"), [](Game& game) {
    WaveSpawner::SetArenaGoalOverride(0);
    BeginArena(game, "ArenaQuarry");
    Stand stand(game);
    const RulesOfPlay shipped = RulesOfPlay::Get();
    RulesOfPlay changed = shipped;
    changed.droneDeploySeconds = 2;
    changed.mineArmSeconds = 1;
    changed.hopperPopUpLeadSeconds = 5;
    const auto deployed = [](const WeaponProjectile& shot) { return shot.isDeployed; };
    const auto poppedUp = [](const WeaponProjectile& shot) { return shot.model->flightVisual->activeSelf(); };
    const struct {
      const RulesOfPlay& rules;
      float drone, mine, hopper;
    } cases[] = {{shipped, 1, 2.5f, 13}, {changed, 2, 1, 10}};
    for (const auto& timing : cases) {
      RulesOfPlay::Use(timing.rules);
      const struct {
        int model;
        float seconds;
        std::function<bool(const WeaponProjectile&)> done;
      } shots[] = {{120, timing.drone, deployed}, {121, timing.mine, deployed}, {123, timing.hopper, poppedUp}};
      float aside = -2;
      for (const auto& shot : shots) {
        SCOPED_TRACE(fmt::format("{} after {} s", shot.model, shot.seconds));
        stand.launcher->projectileTimer = shot.model;
        const Vector3 ahead = stand.player->myTransform->TransformPoint({aside += 2, 0.5f, 4});
        const Ref<WeaponProjectile> projectile =
            WeaponFiring::LaunchProjectile(stand.launcher, ahead, Quaternion::identity, 1);
        game.WaitUntil("the model", [&] { return static_cast<bool>(projectile->model); }, 2);
        game.Wait(shot.seconds - 0.2f);
        EXPECT_FALSE(shot.done(*projectile)) << "too soon";
        game.Wait(0.4f);
        EXPECT_TRUE(shot.done(*projectile));
      }
    }
    RulesOfPlay::Use(shipped);
  });
}

// Gas, fire and storm stay where they went off, and keep at whoever stands in them; the void pulls for its thrower.
TEST_F(ProjectileJourney, LingeringBlastsKeepActingOnWhoStandsInThem) {
  Play(TrainedProfile().StartingIn("Blank"), [](Game& game) {
    WaveSpawner::SetArenaGoalOverride(0);
    BeginArena(game, "ArenaQuarry");
    Stand stand(game);
    // The launcher takes on the blast of each weapon that throws these, and the storm's slow.
    const std::map<int, std::string> blasts = {
        {116, "black_hole"}, {117, "gas_cloud"}, {119, "fire_pool"}, {125, "storm_cloud"}};
    stand.launcher->hitEffectStrength = 0.5f;
    stand.launcher->hitEffectDuration = 1;
    for (const int model : {117, 119}) {
      SCOPED_TRACE(model);
      stand.launcher->weaponName = blasts.at(model);
      stand.PlaceTarget();
      const Ref<WeaponProjectile> projectile = stand.Fire(model, false);
      game.WaitUntil("the blast", [&] { return !projectile->isActive; }, 4);
      const float afterBlast = stand.target->health;
      if (model == 117) game.Screenshot("projectile_gas_cloud");
      game.Wait(2.5f);
      if (model == 119) game.Screenshot("projectile_fire_pool");
      EXPECT_LT(stand.target->health, afterBlast) << "the cloud keeps hurting";
      // Gone again; the fire's burns outlast it by a few ticks.
      game.Wait(model == 119 ? 10 : 5);
      const float gone = stand.target->health;
      game.Wait(2);
      EXPECT_EQ(stand.target->health, gone);
    }

    stand.PlaceTarget();
    const float before = stand.target->health;
    stand.launcher->weaponName = blasts.at(125);
    const Ref<WeaponProjectile> storm = stand.Fire(125, false);
    game.WaitUntil("the storm", [&] { return !storm->isActive; }, 4);
    game.Wait(1.5f);
    game.Screenshot("projectile_storm_cloud");
    EXPECT_LT(stand.target->statuses.speedFactor, 1) << "the storm slows";
    EXPECT_EQ(stand.target->health, before) << "but does not hurt";

    stand.launcher->weaponName = blasts.at(116);
    const Ref<WeaponProjectile> vortex = stand.Fire(116, false);
    game.WaitUntil("the void", [&] { return !vortex->isActive; }, 4);
    game.Wait(0.5f);
    game.Screenshot("projectile_black_hole");
    ASSERT_FALSE(MatchSceneInitializer::effectZones.empty());
    EXPECT_EQ(MatchSceneInitializer::effectZones.back()->owner, stand.player);
    game.Wait(5);
    EXPECT_TRUE(MatchSceneInitializer::effectZones.empty()) << "the pull ends with its blast";
  });
}

// The void passes through all it meets and goes off at its fuse; on its way its swirl strikes each thing it meets,
// once.
TEST_F(ProjectileJourney, TheVoidsSwirlStrikesWhatItMeetsOnce) {
  Play(TrainedProfile().StartingIn("Blank"), [](Game& game) {
    WaveSpawner::SetArenaGoalOverride(0);
    BeginArena(game, "ArenaQuarry");
    Stand stand(game);
    const Vector3 ahead = stand.player->myTransform->TransformPoint({0, 0, 6});
    const Ref<GameObject> post = GameObject::Create("Post");
    post->transform()->set_position(ahead);
    post->AddComponent<BoxCollider>()->set_size({1, 3, 1});
    const Ref<HitRecorder> hits = post->AddComponent<HitRecorder>();
    MatchSceneInitializer::targetObjects.push_back(post);

    stand.launcher->projectileTimer = 116;
    // Twice, the second time from the pool, where the model waits from the first.
    for (const int round : {1, 2}) {
      SCOPED_TRACE(round);
      const Ref<WeaponProjectile> shot =
          WeaponFiring::LaunchProjectile(stand.launcher, ahead + Vector3{0, 0, -2.5f}, Quaternion::identity, 1);
      game.WaitUntil("the model", [&] { return static_cast<bool>(shot->model); }, 2);
      ASSERT_TRUE(shot->model->GetComponentInChildren<TriggerRelay>());
      const float damage = shot->hitDamage;
      ASSERT_GT(damage, 0);
      shot->GetComponent<Rigidbody>()->AddForce(Vector3::forward * shot->GetLaunchForce());
      game.WaitUntil("the void to go off", [&] { return !shot->isActive; }, 4);
      EXPECT_EQ(hits->kinds.size(), static_cast<size_t>(round));
      EXPECT_NEAR(hits->total, round * damage * stand.player->damageDealer->get_AuraDamageFactor(), 0.01f);
    }
  });
}

// The first spawn area of the map, which is clear of walls and faces open ground.
Ref<Transform> Clearing() {
  return GameObject::FindGameObjectsWithTag("PlayerSpawn").at(0)->transform();
}

Ref<PlayerController> TheOther() {
  for (const Ref<PlayerController>& player : MatchSceneInitializer::players) {
    if (player && !player->isMine) return player;
  }
  return nullptr;
}

void EnterFreeForAll(Game& game, bool host) {
  host ? HostOnlineMatch(game, GameMode::kFreeForAll) : JoinOnlineMatch(game, GameMode::kFreeForAll);
  EnterPlay(game);
  game.WaitUntil("both bodies", [] { return MatchSceneInitializer::players.size() == 2; });
}

// The hex staff's curse marks the player it strikes, for everyone: his own screen says so and the others see the mark.
TEST_F(ProjectileJourney, ACurseMarksTheStruckPlayerOnBothScreens) {
  const auto thrower = [](Game& game) {
    EnterFreeForAll(game, true);
    game.AwaitCue("standing");
    const Ref<PlayerController> victim = TheOther();
    ASSERT_TRUE(victim);
    game.WaitUntil("the other in the clearing",
                   [&] { return Vector3::Distance(victim->myTransform->position(), Clearing()->position()) < 0.5f; });
    const Ref<PlayerController> me = PlayerController::Local();
    const Vector3 target = victim->myTransform->position();
    const Vector3 place = target + Clearing()->forward() * 5;
    me->myTransform->set_position(place);
    me->myTransform->set_rotation(Quaternion::LookRotation(Vector3(target.x - place.x, 0, target.z - place.z)));
    me->playerCamera->transform()->set_localRotation(Quaternion::identity);
    game.Wait(0.5f);
    const Ref<ItemPrefab> staff = Resources::Load<GameObject>(kCurseStaff)->GetComponent<ItemPrefab>();
    ASSERT_EQ(staff->projectileTimer, 122);
    const Vector3 from = Vector3::Lerp(place, target, 0.6f) + Vector3::up;
    const Quaternion aim = Quaternion::LookRotation(target + Vector3::up - from);
    const Ref<WeaponProjectile> curse = WeaponFiring::LaunchProjectile(staff, from, aim, 1);
    game.WaitUntil("the curse's model", [&] { return static_cast<bool>(curse->model); }, 2);
    curse->GetComponent<Rigidbody>()->AddForce(aim * Vector3::forward * curse->GetLaunchForce());
    game.WaitUntil("the curse to strike", [&] { return !curse->isActive; }, 5);
    game.WaitUntil("the mark", [&] { return victim->statuses->HasTimedStatus(StatusKind::Shielded); }, 2);
    game.Wait(1.5f);  // The burst has gone; the mark stays.
    game.Screenshot("projectile_curse_seen");
    EXPECT_FALSE(me->statuses->HasTimedStatus(StatusKind::Shielded));
    game.Cue("cursed");
    game.AwaitCue("felt");
  };
  const auto victim = [](Game& game) {
    EnterFreeForAll(game, false);
    const Ref<PlayerController> body = PlayerController::Local();
    body->myTransform->set_position(Clearing()->position());
    body->myTransform->set_rotation(Clearing()->rotation());
    game.Wait(1);
    game.Cue("standing");
    game.AwaitCue("cursed");
    const Ref<PlayerController> me = PlayerController::Local();
    game.WaitUntil("the mark on me", [&] { return me->statuses->HasTimedStatus(StatusKind::Shielded); }, 2);
    game.Wait(1);
    game.Screenshot("projectile_curse_felt");
    EXPECT_TRUE(MatchHud::Instance->feedback->shieldNotice->gameObject()->activeSelf());
    game.Cue("felt");
  };
  PlayTogether({{TrainedProfile().StartingIn("Blank"), thrower}, {TrainedProfile().StartingIn("Blank"), victim}});
}

// A player who joins while a projectile is out sees it too: its thrower tells him how it was set up.
TEST_F(ProjectileJourney, APlayerWhoJoinsLateSeesAProjectileAlreadyOut) {
  const auto thrower = [](Game& game) {
    HostOnlineMatch(game, GameMode::kFreeForAll);
    EnterPlay(game);
    const Ref<ItemPrefab> launcher = Resources::Load<GameObject>(kLauncher)->GetComponent<ItemPrefab>();
    // A drone, which hovers for twelve seconds before it goes off. (The latecomer's launcher shows its own model.)
    launcher->projectileTimer = 120;
    const Ref<PlayerController> me = PlayerController::Local();
    const Vector3 from = me->myTransform->position() + me->myTransform->forward() * 3 + Vector3::up * 2;
    const Ref<WeaponProjectile> drone = WeaponFiring::LaunchProjectile(launcher, from, Quaternion::identity, 1);
    game.WaitUntil("the drone's model", [&] { return static_cast<bool>(drone->model); }, 2);
    game.Cue("out");
    game.WaitUntil("the latecomer", [] { return MatchSceneInitializer::players.size() == 2; });
    game.AwaitCue("seen");
  };
  const auto latecomer = [](Game& game) {
    game.AwaitCue("out");
    JoinOnlineMatch(game, GameMode::kFreeForAll);
    EnterPlay(game);
    const auto seen = [] {
      for (const Ref<WeaponProjectile>& copy : FindObjectsOfType<WeaponProjectile>()) {
        if (copy->model && copy->isActive && copy->weaponName == "Weapon281") return true;
      }
      return false;
    };
    game.WaitUntil("the thrower's drone", seen, 5);
    game.Cue("seen");
  };
  PlayTogether({{TrainedProfile().StartingIn("Blank"), thrower}, {TrainedProfile().StartingIn("Blank"), latecomer}});
}

}  // namespace
}  // namespace quenzo
