#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/animation/animation.h"
#include "engine/base/content_node.h"
#include "engine/base/mathf.h"
#include "engine/device/player_prefs.h"
#include "engine/device/social_network.h"
#include "engine/input/cursor.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/render_texture.h"
#include "engine/render/renderer.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/ui_widget.h"
#include "game/core/definitions/map_groups.h"
#include "game/core/definitions/offline_play.h"
#include "game/core/definitions/preference_keys.h"
#include "game/core/definitions/progress_keys.h"
#include "game/core/definitions/rules_of_play.h"
#include "game/core/definitions/scene_names.h"
#include "game/core/util/common_utils.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/inventory/weapon_ammo.h"
#include "game/items/inventory/weapon_ammunition.h"
#include "game/items/inventory/weapon_pickup.h"
#include "game/items/weapons/item_prefab.h"
#include "game/match/enemies/creature.h"
#include "game/match/enemies/creature_brain.h"
#include "game/match/enemies/creature_spawn_effect.h"
#include "game/match/enemies/ground_marker.h"
#include "game/match/enemies/wave_spawner.h"
#include "game/match/network/network_spawner.h"
#include "game/match/player/player_controller.h"
#include "game/match/player/player_vitals.h"
#include "game/match/setup/match_scene_initializer.h"
#include "game/match/setup/pre_render_camera.h"
#include "game/match/state/match_scores.h"
#include "game/match/touch/touch_control_root.h"
#include "game/match/touch/touch_controls.h"
#include "game/match/waves/campaign_level_state.h"
#include "game/match/waves/enemy_spawn_director.h"
#include "game/match/waves/scene_kill_goals.h"
#include "game/match/weapons/target_tags.h"
#include "game/menus/results/screen_controller.h"
#include "game/progression/campaign/campaign_boxes.h"
#include "game/progression/levels/player_experience.h"
#include "game/progression/premium/premium_account.h"
#include "game/progression/premium/premium_window.h"
#include "game/services/social/social_network_manager.h"
#include "game/startup/scene_transition.h"
#include "game/storage/storage.h"
#include "support/first_steps.h"
#include "support/journey.h"
#include "support/layout.h"
#include "support/matches.h"
#include "support/moves.h"

namespace quenzo {
namespace {

// A player who turns to the nearest live enemy and holds the trigger while it is in view.
class Gunner {
 public:
  explicit Gunner(Game& running) : game(running), player(PlayerController::Local()) {}

  Ref<Creature> NearestEnemy() const {
    Ref<Creature> nearest;
    float best = std::numeric_limits<float>::max();
    for (const Ref<GameObject>& object : MatchSceneInitializer::creatureObjects) {
      const Ref<Creature> creature = object ? object->GetComponent<Creature>() : nullptr;
      if (!creature || creature->isDead) continue;
      const float distance = (object->transform()->position() - player->myTransform->position()).sqrMagnitude();
      if (distance < best) {
        best = distance;
        nearest = creature;
      }
    }
    return nearest;
  }

  // Turns the body towards the target and tilts the view to its aim point, as the look controls would.
  void AimAt(const Ref<Creature>& target) {
    const Vector3 from = player->playerCamera->transform()->position();
    const Vector3 towards = target->GetAimPoint() - from;
    const Vector3 flat = {towards.x, 0, towards.z};
    if (flat.sqrMagnitude() < 1e-4f) return;
    player->myTransform->set_rotation(Quaternion::LookRotation(flat));
    player->playerCamera->transform()->set_rotation(Quaternion::LookRotation(towards));
  }

  // Whether some live enemy has noticed the player and is coming for him.
  bool Hunted() const {
    for (const Ref<GameObject>& object : MatchSceneInitializer::creatureObjects) {
      const Ref<Creature> creature = object ? object->GetComponent<Creature>() : nullptr;
      const Ref<CreatureBrain> brain = object ? object->GetComponent<CreatureBrain>() : nullptr;
      if (creature && !creature->isDead && brain && brain->get_Target() == player->myTransform) return true;
    }
    return false;
  }

  // Turns the body along the ground's way round the walls to the point; false when the ground leads not there.
  bool FaceWayTo(Vector3 point) {
    NavMeshPath path;
    if (!NavMesh::CalculatePath(player->myTransform->position(), point, NavMesh::AllAreas, path)) return false;
    if (path.status != NavMeshPathStatus::PathComplete || path.corners.size() < 2) return false;
    const Vector3 towards = path.corners[1] - player->myTransform->position();
    const Vector3 flat = {towards.x, 0, towards.z};
    if (flat.sqrMagnitude() < 1e-4f) return false;
    player->myTransform->set_rotation(Quaternion::LookRotation(flat));
    return true;
  }

  void Fire(bool held) {
    Ref<TouchControls>& controls = TouchControlRoot::touchControls;
    if (!controls) controls = GameObject::CreateDormant("Controls")->AddComponent<TouchControls>();
    controls->fireRequested = held;
  }

  // Hunts until the condition holds, for at most that long: walks towards the nearest enemy while none has noticed
  // the player, and shoots at it once it is within reach.
  void FightUntil(const std::function<bool()>& done, float seconds, bool shoot = true) {
    bool walking = false;
    for (float spent = 0; spent < seconds && !done(); spent += kStep) {
      const Ref<Creature> target = NearestEnemy();
      if (target) AimAt(target);
      const float distance =
          target ? Vector3::Distance(target->transform()->position(), player->myTransform->position()) : 0;
      Fire(shoot && target && distance < kReach);
      const bool walk = target && distance > kUnnoticed && !Hunted() && FaceWayTo(target->transform()->position());
      if (walk != walking) {
        if (walk) {
          game.Hold(KeyCode::W);
        } else {
          game.Release(KeyCode::W);
        }
        walking = walk;
      }
      game.Wait(kStep);
      // Low on health, he takes what a health box would give him.
      if (!player->get_IsDead() && player->vitals->get_Health() <= healBelow)
        player->vitals->Heal(player->vitals->get_MaxHealth());
      const WeaponAmmo& ammo = ItemManager::sharedManager->get_CurrentSlot();
      if (ammo.get_ClipAmmo() == 0 && ammo.get_ReserveAmmo() == 0) {
        // An empty weapon is swapped for the next one that has rounds.
        for (const KeyCode key : {KeyCode::Alpha2, KeyCode::Alpha1, KeyCode::Alpha3, KeyCode::Alpha4}) {
          game.Press(key);
          game.Wait(0.3f);
          const WeaponAmmo& next = ItemManager::sharedManager->get_CurrentSlot();
          if (next.get_ClipAmmo() + next.get_ReserveAmmo() > 0) break;
        }
      }
    }
    if (walking) game.Release(KeyCode::W);
    Fire(false);
  }

  static constexpr float kStep = 0.1f;
  static constexpr float kReach = 14;      // Metres: the clip is not wasted on enemies far off.
  static constexpr float kUnnoticed = 13;  // Metres: farther off, an enemy may not have noticed the player.
  Game& game;
  Ref<PlayerController> player;
  float healBelow = 0;  // Health at or under which he is healed; none by default.
};

class ArenaJourney : public Journey {};
class BossJourney : public Journey {};

TEST_F(ArenaJourney, AWaveComesFindsThePlayerAndFallsToHisShots) {
  Play(TrainedProfile().StartingIn("Blank"), [](Game& game) {
    WaveSpawner::SetArenaGoalOverride(6);
    // A shorter rest and count between the waves than the shipped rules give.
    const RulesOfPlay shipped = RulesOfPlay::Get();
    RulesOfPlay quicker = shipped;
    quicker.waveRestSeconds = 2;
    quicker.waveCountdownSeconds = 1;
    RulesOfPlay::Use(quicker);
    BeginArena(game, "ArenaQuarry");
    ASSERT_TRUE(WaveSpawner::Instance);
    game.WaitUntil("the first enemies", [] { return WaveSpawner::Instance->get_AliveCount() > 0; }, 10);
    Gunner gunner(game);
    // Each fades in over a second, over a mark on the ground.
    game.Wait(0.4f);
    ASSERT_TRUE(GroundMarkerPool::Instance);
    const auto marks = GroundMarkerPool::Instance->GetComponentsInChildren<GroundMarker>(true);
    EXPECT_TRUE(std::ranges::any_of(marks, [](const auto& mark) { return mark->gameObject()->activeSelf(); }));
    const Ref<Creature> newcomer = gunner.NearestEnemy();
    ASSERT_TRUE(newcomer);
    const auto parts = newcomer->GetComponentsInChildren<Renderer>();
    ASSERT_FALSE(parts.empty());
    const Ref<Material> fading = parts.front()->sharedMaterial();
    EXPECT_GT(fading->GetFloat(CreatureSpawnEffect::kFadeProperty), 0.4f);
    EXPECT_LT(fading->GetFloat(CreatureSpawnEffect::kFadeProperty), 0.8f);
    gunner.AimAt(newcomer);
    game.Step();
    game.Screenshot("arena_creature_fades_in");
    game.Wait(1.1f);
    EXPECT_NE(parts.front()->sharedMaterial(), fading) << "its own material is back";
    game.Screenshot("arena_wave_arrives");

    const float fullHealth = gunner.player->vitals->get_Health();
    gunner.FightUntil([&] { return gunner.player->vitals->get_Health() < fullHealth; }, 40, false);
    ASSERT_LT(gunner.player->vitals->get_Health(), fullHealth) << "no enemy struck the player";
    gunner.AimAt(gunner.NearestEnemy());
    game.Step();
    game.Screenshot("arena_enemy_strikes");
    // The HUD counts down the kills still needed.
    EXPECT_EQ(game.TextOf("Remaining/Value"), std::to_string(6 - WaveSpawner::Instance->GetProtectedCounter()));

    gunner.FightUntil([] { return WaveSpawner::Instance->waveIndex > 0; }, 90);
    const float clearedAt = Time::time();
    ASSERT_EQ(WaveSpawner::Instance->waveIndex, 1) << "the first wave was not cleared";

    EXPECT_GE(WaveSpawner::Instance->score, 6);
    game.Screenshot("arena_wave_cleared");

    // The next wave begins after the rest and the count of the rules.
    game.WaitUntil("the second wave", [] { return !WaveSpawner::Instance->waveSpawnComplete; }, 15);
    EXPECT_NEAR(Time::time() - clearedAt, 3, 0.3f);
    RulesOfPlay::Use(shipped);
    EXPECT_EQ(WaveSpawner::Instance->GetProtectedCounter(), 0);
    game.WaitUntil("its enemies", [] { return WaveSpawner::Instance->get_AliveCount() > 0; }, 10);

    // Left to them, the player dies, and the run ends in the results.
    game.WaitUntil("the end of the run", [] { return SceneTransition::nextSceneName == SceneNames::kResults; }, 120);
    EXPECT_TRUE(gunner.player->get_IsDead());
    const int kills = WaveSpawner::Instance->score;
    const int points = MatchScores::Current().get_MatchScore();

    // The first run is the best so far: its points are a record, and the panel shows the run as it was.
    game.WaitForScene("Results", 30);
    game.WaitUntil("the record", [&] { return game.CanTap("ScorePanel/Body/Continue"); });
    game.Tap("ScorePanel/Body/Continue");
    game.WaitUntil("the final buttons", [&] { return game.CanTap("Retry"); });
    game.Wait(0.5f);
    game.Screenshot("arena_end_after_a_wave");
    EXPECT_EQ(game.TextOf("Run/Points/Value"), std::to_string(points));
    EXPECT_EQ(game.TextOf("Run/Kills/Value"), std::to_string(kills));
    EXPECT_EQ(game.TextOf("Run/Kills/Best"), "Best " + std::to_string(kills));
    EXPECT_EQ(game.TextOf("Run/Waves/Value"), "1");
    EXPECT_EQ(game.TextOf("Run/Waves/Best"), "Best 1");
    EXPECT_TRUE(game.Find("Run/Points/Record"));
  });
}

// The arena opens with the first wave's name over the view; after each wave it says that the wave is cleared, counts
// the seconds down to the next, and names it as it comes, each where it hides none of the HUD's controls.
TEST_F(ArenaJourney, TheFirstWaveIsNamedAndTheRestCountsDownToTheNext) {
  for (const auto [width, height] : {std::pair(1280, 720), std::pair(1024, 768)}) {
    Play(TrainedProfile().WithScreen(width, height).StartingIn("Blank"), [&](Game& game) {
      WaveSpawner::SetArenaGoalOverride(2);
      const RulesOfPlay shipped = RulesOfPlay::Get();
      RulesOfPlay quicker = shipped;
      quicker.waveRestSeconds = 2;
      RulesOfPlay::Use(quicker);
      const std::string size = std::to_string(width) + "x" + std::to_string(height);
      BeginArena(game, "ArenaQuarry");
      // It stands with the line that asks for a click on the view, and goes on once the mouse is taken.
      game.WaitToSee("Wave  1", 5);
      game.LookAtScreen("arena_intro_" + size);
      EXPECT_EQ(
          Overlapping(game, {"Main/WaveCount", "Main/LookHints/ClickToLook", "Main/Slots", "Main/Crosshair/Centre"}),
          std::vector<std::string>{});
      game.TapTheView();
      game.Wait(0.2f);
      ASSERT_TRUE(game.Sees("Wave  1")) << "the first wave's name went before its time";
      game.WaitUntil("the intro to end", [&] { return !game.Find("WaveCount"); }, 3);
      // The caption under the status panel names the wave while it is fought.
      EXPECT_EQ(game.TextOf("Status/Modes/Arena"), "Wave 1");

      Gunner gunner(game);
      gunner.FightUntil([] { return WaveSpawner::Instance->waveIndex > 0; }, 90);
      ASSERT_EQ(WaveSpawner::Instance->waveIndex, 1) << "the first wave was not cleared";
      game.WaitToSee("Wave cleared!", 1);
      game.LookAtScreen("arena_wave_cleared_" + size);
      EXPECT_EQ(Overlapping(game, {"Main/WaveEnd", "Main/Slots", "Main/Crosshair/Centre"}), std::vector<std::string>{});

      // Each of the five seconds stands alone, from the top down.
      std::vector<std::string> counted;
      game.WaitUntil(
          "the count to end",
          [&] {
            const std::string shown = game.TextOf("WaveCount");
            if (!shown.empty() && (counted.empty() || counted.back() != shown)) {
              counted.push_back(shown);
              if (shown == "3") {
                game.LookAtScreen("arena_count_" + size);
                EXPECT_EQ(Overlapping(game, {"Main/WaveCount", "Main/Slots", "Main/Crosshair/Centre"}),
                          std::vector<std::string>{});
              }
            }
            return game.Sees("Wave 2");
          },
          10);
      EXPECT_EQ(counted, (std::vector<std::string>{"5", "4", "3", "2", "1"}));
      EXPECT_FALSE(game.Sees("Wave cleared!"));
      game.LookAtScreen("arena_wave_two_" + size);
      EXPECT_EQ(Overlapping(game, {"Main/WaveStart", "Main/Slots", "Main/Crosshair/Centre"}),
                std::vector<std::string>{});
      game.Wait(1.2f);
      EXPECT_FALSE(game.Find("Main/WaveStart")) << "the next wave's banner stays";
      EXPECT_EQ(game.TextOf("Status/Modes/Arena"), "Wave 2") << "the caption lost the wave under way";
      RulesOfPlay::Use(shipped);
    });
  }
}

// The arena drops a weapon into a zone every 15 seconds, keeps three at most, and a player who walks over one takes it.
// The arena opens with the mouse free: a line says to click the view until it is taken, and again after a pause.
TEST_F(ArenaJourney, ALineSaysToClickTheViewWhileTheMouseIsFree) {
  Play(TrainedProfile().StartingIn("Blank"), [](Game& game) {
    BeginArena(game, "ArenaQuarry");
    game.WaitUntil("the player", [] { return static_cast<bool>(PlayerController::Local()); });
    constexpr char kClick[] = "Click the view, then move the mouse to look around";
    ASSERT_FALSE(Cursor::IsCaptured());
    game.WaitToSee(kClick, 3);
    game.LookAtScreen("arena_start_before_the_click");
    game.TapTheView();
    ASSERT_TRUE(Cursor::IsCaptured());
    game.Wait(0.3f);
    EXPECT_FALSE(game.Sees(kClick)) << "the line stays once the mouse is taken";
    game.Back();
    game.WaitToSee("Paused");
    EXPECT_FALSE(game.Sees(kClick)) << "the line stands over the pause menu";
    game.Tap("Resume");
    game.WaitToSee(kClick, 3);
    game.LookAtScreen("arena_resumed_before_the_click");
  });
}

TEST_F(ArenaJourney, WeaponsDropInTheZonesAndAreTakenByWalkingOverThem) {
  Play(TrainedProfile().StartingIn("Blank"), [](Game& game) {
    WaveSpawner::SetArenaGoalOverride(0);  // No enemies: the drops alone.
    // Sooner than the shipped rules drop them.
    const RulesOfPlay shipped = RulesOfPlay::Get();
    RulesOfPlay sooner = shipped;
    sooner.arenaWeaponDropSeconds = 8;
    RulesOfPlay::Use(sooner);
    BeginArena(game, "ArenaQuarry");
    const Ref<EnemySpawnDirector> director = WaveSpawner::Instance->GetComponent<EnemySpawnDirector>();
    ASSERT_TRUE(director);
    const float start = Time::time();
    game.WaitUntil("the first drop", [&] { return !director->spawnedItems.empty(); }, 10);
    EXPECT_GT(Time::time() - start, 7);
    const Ref<GameObject> drop = director->spawnedItems.front();
    ASSERT_TRUE(drop && drop->GetComponent<WeaponPickup>());
    // It lies in a bonus area, where the other pickups come, not where the enemies do.
    const auto zones = GameObject::FindGameObjectsWithTag(NetworkSpawner::kZoneTag);
    EXPECT_TRUE(std::ranges::any_of(zones, [&](const Ref<GameObject>& zone) {
      const Bounds area = zone->GetComponent<BoxCollider>()->bounds();
      const Vector3 at = drop->transform()->position();
      return std::abs(at.x - area.center.x) <= area.extents.x + 0.01f &&
             std::abs(at.z - area.center.z) <= area.extents.z + 0.01f;
    }));
    const Ref<PlayerController> player = PlayerController::Local();
    // Stands a few steps off, facing it.
    const Vector3 at = drop->transform()->position();
    const Vector3 stand = at + Vector3{0, 0, -3.5f};
    player->myTransform->set_position({stand.x, player->myTransform->position().y, stand.z});
    player->myTransform->set_rotation(Quaternion::LookRotation({0, 0, 1}));
    player->playerCamera->transform()->set_localRotation(Quaternion::Euler(15, 0, 0));
    game.Wait(0.5f);
    game.Screenshot("arena_weapon_drop");

    game.WaitUntil("three lying about", [&] { return director->spawnedItems.size() == 3; }, 20);
    game.Wait(9);
    EXPECT_EQ(director->spawnedItems.size(), 3u) << "the oldest goes when a fourth falls";
    EXPECT_FALSE(drop) << "the first was the oldest";

    const Ref<GameObject> next = director->spawnedItems.back();
    ASSERT_TRUE(next);
    const std::string weapon = next->name().substr(0, next->name().find(WeaponPickup::kPrefabSuffix));
    player->myTransform->set_position(next->transform()->position());
    game.WaitUntil("the pickup taken", [&] { return !next; }, 2);
    game.Step();
    // Found, it joins the weapons the player has; it is not put in the hand over a better one he earned.
    const auto& owned = ItemManager::sharedManager->ownedWeapons;
    EXPECT_TRUE(std::ranges::any_of(
        owned,
        [&](const auto& slot) { return slot && slot->weapon && CommonUtils::GetCleanName(slot->weapon) == weapon; }))
        << weapon << " is not among the player's weapons";
    RulesOfPlay::Use(shipped);
  });
}

TEST_F(ArenaJourney, EachArenaSendsItsFirstWave) {
  Play(TrainedProfile().StartingIn("Blank"), [](Game& game) {
    for (const std::string& arena : MapGroups::SoloMapSequence()) {
      SCOPED_TRACE(arena);
      BeginArena(game, arena);
      game.WaitUntil("the first enemies", [] { return WaveSpawner::Instance->get_AliveCount() > 0; }, 10);
      Gunner gunner(game);
      // Where the enemies stroll far off, without noticing him, the player goes to meet them.
      const auto inReach = [&] {
        const Ref<Creature> nearest = gunner.NearestEnemy();
        return nearest &&
               Vector3::Distance(nearest->transform()->position(), gunner.player->myTransform->position()) < 9;
      };
      gunner.FightUntil(inReach, 30, false);
      ASSERT_TRUE(inReach()) << "no enemy came within reach";
      gunner.AimAt(gunner.NearestEnemy());
      game.Step();
      game.Screenshot("arena_" + arena);
    }
  });
}

// Before the first wave, each kind of enemy that the waves may bring has been drawn once, far below the map and out of
// sight, so that its first coming finds its pictures and shaders ready; the rig that drew them is gone.
TEST_F(ArenaJourney, TheWavesEnemiesAreDrawnOnceOutOfSightAsTheArenaOpens) {
  Play(TrainedProfile().StartingIn("Blank"), [](Game& game) {
    static Ref<RenderTexture> drawn;
    SceneManager::SceneLoaded().Add([](const std::string&) {
      if (const Ref<PreRenderCamera> pre = FindObjectOfType<PreRenderCamera>()) drawn = pre->renderTarget;
    });
    BeginArena(game, "ArenaQuarry");
    ASSERT_TRUE(drawn) << "the arena has no rig that draws its enemies";
    EXPECT_FALSE(GameObject::Find("PreRender"));
    EXPECT_TRUE(FindObjectsOfType<PreRenderCamera>().empty());
    const Image image = drawn->ReadImage();
    const Color32 background = image.At(0, 0);
    int covered = 0;
    for (int y = 0; y < image.height; ++y) {
      for (int x = 0; x < image.width; ++x)
        covered += image.At(x, y) != background;
    }
    EXPECT_GT(covered, 0) << "nothing was drawn";
  });
}

TEST_F(BossJourney, TheKillGoalBringsTheBossWhoseDeathOpensTheExit) {
  Play(TrainedProfile().StartingIn("Blank"), [](Game& game) {
    SceneKillGoals::set_SceneValueOverride(5);
    OfflinePlay::EnemyStrengthChoice = 0;  // The easiest campaign, so that the scripted player survives it.
    CampaignLevelState::currentBoxName = CampaignBoxes::All().front().name;
    BeginCampaignLevel(game, "Farmyard");
    ASSERT_TRUE(WaveSpawner::Instance);
    EXPECT_TRUE(WaveSpawner::Instance->currentBoss);
    EXPECT_EQ(WaveSpawner::Instance->levelRosters.at(10), (std::vector<std::string>{"Strawhead"}));
    bool lastEnemyLeft = false;
    WaveSpawner::LastEnemyLeft.Add([&] { lastEnemyLeft = true; });
    bool completed = false;
    WaveSpawner::LevelCompleted.Add([&] { completed = true; });

    Gunner gunner(game);
    // He stands in the open and takes no pickups, so an unlucky crowd or a boss he cannot hit at once may strike him
    // down; the journey follows the goal, the boss and the exit, so he is healed, as a health box would, when low.
    gunner.healBelow = gunner.player->vitals->get_MaxHealth() / 3;
    gunner.FightUntil([] { return WaveSpawner::Instance->bossActive; }, 120);
    ASSERT_TRUE(WaveSpawner::Instance->bossActive) << "the boss did not come";
    EXPECT_TRUE(lastEnemyLeft);
    game.Wait(1);
    // A few hits show the boss's bar of health.
    gunner.FightUntil([] { return static_cast<bool>(GameObject::Find("HealthBar/Bar")); }, 20);
    EXPECT_TRUE(GameObject::Find("HealthBar/Bar"));
    if (const Ref<Creature> nearest = gunner.NearestEnemy()) gunner.AimAt(nearest);
    game.Step();
    game.Screenshot("campaign_boss");

    gunner.FightUntil([&] { return completed; }, 120);
    EXPECT_TRUE(completed) << "health " << gunner.player->vitals->get_Health() << " clip "
                           << ItemManager::sharedManager->get_CurrentSlot().get_ClipAmmo() << " reserve "
                           << ItemManager::sharedManager->get_CurrentSlot().get_ReserveAmmo();
    game.Wait(0.5f);
    const auto& exits = WaveSpawner::Instance->finishObjects;
    ASSERT_FALSE(exits.empty());
    EXPECT_TRUE(std::ranges::all_of(exits, [](const Ref<GameObject>& exit) { return exit->activeSelf(); }));
    game.Screenshot("campaign_level_done");
  });
}

// The resources of every kind of enemy and of every boss, from the enemy tables.
std::vector<std::string> EveryEnemyResource() {
  const ContentNode table = ContentFiles::Load("tables/enemies.yaml");
  std::vector<std::string> resources;
  for (const ContentNode& row : table.Require("kinds").Require("rows").Items())
    resources.push_back("enemies/Enemy" + row.Items().front().As<std::string>());
  for (const ContentNode& row : table.Require("bosses").Require("rows").Items())
    resources.push_back("bosses/Boss" + std::to_string(row.Items().front().As<int>()));
  return resources;
}

// A point on the ground some way off the player, in the open: nothing stands between it and him.
Vector3 OpenGroundNear(const Ref<PlayerController>& player, int turn) {
  const Vector3 at = player->myTransform->position();
  for (int step = 0; step < 16; ++step) {
    const Vector3 way = Quaternion::Euler(0, static_cast<float>((turn * 5 + step) * 45 % 360), 0) * Vector3::forward;
    NavMeshHit ground;
    if (!NavMesh::SamplePosition(at + way * 9, ground, 2)) continue;
    const Vector3 spot = ground.position;
    if (Vector3::Distance(spot, at) < 6) continue;
    const Vector3 chest = at + Vector3::up * 0.5f;
    bool open = true;
    for (const float height : {0.8f, 1.4f, 2.4f}) {
      RaycastHit hit;
      if (Physics::Linecast(spot + Vector3::up * height, chest, hit) &&
          hit.collider->transform()->root() != player->transform()->root()) {
        open = false;
      }
    }
    if (open) return spot;
  }
  return at + player->myTransform->forward() * 9;
}

// Whether a player who turns to the creature and holds his view level has some of it from its feet to its head on
// screen, clear of the edges where the ammunition bar and the weapon slots stand: a creature that strikes from under
// the view is never seen by him.
void ExpectSeenInALevelView(const Ref<PlayerController>& player, const Ref<Creature>& creature) {
  constexpr float kEdgeDegrees = 4;
  const Vector3 eye = player->playerCamera->transform()->position();
  // The top of what is drawn of it, over where it stands: a low creature's back may stand higher than the head that it
  // holds out in front.
  float top = creature->GetAimPoint().y;
  if (const Ref<Transform> model = creature->transform()->Find("Body/Model")) {
    for (const Ref<Renderer>& part : model->gameObject()->GetComponentsInChildren<Renderer>())
      top = std::max(top, part->bounds().max().y);
  }
  const Vector3 at = creature->transform()->position();
  const float feet = at.y;
  const float across = Vector3::Distance({eye.x, 0, eye.z}, {at.x, 0, at.z});
  const float reach = across * std::tan((player->playerCamera->fieldOfView / 2 - kEdgeDegrees) * Mathf::Deg2Rad);
  EXPECT_GE(top, eye.y - reach) << "it struck from " << across << " m away, its top " << eye.y - top
                                << " m under the eye and below the view";
  EXPECT_LE(feet, eye.y + reach) << "it struck from " << across << " m away, its feet above the view";
}

// Each kind of enemy and each boss, met alone in an arena that sends nobody else, comes for the player, strikes him
// or shoots him from where a player who turns to it and looks straight ahead sees it, and falls to his shots.
TEST_F(ArenaJourney, EveryKindOfEnemyAndEveryBossStrikesThePlayerAndFallsToHisShots) {
  Play(TrainedProfile().StartingIn("Blank"), [](Game& game) {
    WaveSpawner::SetArenaGoalOverride(0);
    BeginArena(game, "ArenaQuarry");
    Gunner gunner(game);
    gunner.healBelow = gunner.player->vitals->get_MaxHealth() / 2;
    const std::vector<std::string> resources = EveryEnemyResource();
    ASSERT_EQ(resources.size(), 88u + 21u);
    // Each fall wins a wave here, so a wave ends while the last one's count still runs: the banner that ends it and
    // the one that opens the next share a spot and never stand on the screen together.
    int framesOfTwoBanners = 0;
    const auto watchBanners = [&] {
      if (game.Find("Main/WaveEnd") && game.Find("Main/WaveStart")) ++framesOfTwoBanners;
    };
    int met = 0;
    for (const std::string& resource : resources) {
      SCOPED_TRACE(resource);
      const Ref<GameObject> prefab = Resources::Load<GameObject>(resource);
      ASSERT_TRUE(prefab);
      gunner.player->vitals->Heal(gunner.player->vitals->get_MaxHealth());
      WeaponAmmunition::RefillOwnedWeapons();
      const Ref<GameObject> body = Instantiate(prefab, OpenGroundNear(gunner.player, met), Quaternion::identity);
      const Ref<Creature> creature = body->GetComponent<Creature>();
      ASSERT_TRUE(creature);
      game.Step();
      EXPECT_GT(creature->health, 0);
      // He holds his fire until it has reached him or its shot has.
      const float before = gunner.player->vitals->get_Health();
      gunner.FightUntil(
          [&] {
            watchBanners();
            return gunner.player->vitals->get_Health() < before;
          },
          60, false);
      EXPECT_LT(gunner.player->vitals->get_Health(), before) << "it never struck the player";
      ExpectSeenInALevelView(gunner.player, creature);
      if (met % 12 == 0) {
        gunner.AimAt(creature);
        game.Step();
        game.Screenshot("arena_meets_" + resource.substr(resource.find('/') + 1));
      }
      gunner.FightUntil(
          [&] {
            watchBanners();
            return !body || creature->isDead;
          },
          90);
      EXPECT_TRUE(!body || creature->isDead) << "it did not fall";
      game.WaitUntil(
          "its body gone",
          [&] {
            watchBanners();
            return !body;
          },
          20);
      ++met;
    }
    EXPECT_EQ(framesOfTwoBanners, 0) << "the banners that end a wave and open the next were drawn over one another";
    EXPECT_FALSE(gunner.player->get_IsDead());
  });
}

// After a fall in the arena only menu and retry are left, side by side about the middle of the screen.
TEST_F(ArenaJourney, AfterAFallMenuAndRetryStandCentred) {
  Play(TrainedProfile().StartingIn("Blank"), [](Game& game) {
    BeginArena(game, "ArenaQuarry");
    // The player stands still and lets the enemies come.
    game.WaitForScene("Results", 240);
    game.WaitUntil("the final buttons", [&] { return game.CanTap("Retry"); });
    game.Wait(1);
    game.Screenshot("arena_defeat");
    EXPECT_FALSE(game.CanTap("Levels"));
    EXPECT_FALSE(game.CanTap("Next"));
    const Ref<GameObject> row = game.Find("Actions");
    ASSERT_TRUE(row);
    std::vector<float> middles;
    for (const char* name : {"Actions/Home", "Actions/Retry"}) {
      const Ref<GameObject> button = game.Find(name);
      ASSERT_TRUE(button && button->activeInHierarchy()) << name;
      middles.push_back(button->GetComponent<UIWidget>()->CalculateBounds(row->transform()).center.x);
    }
    const float rowMiddle = row->GetComponent<UIWidget>()->localRect().center().x;
    EXPECT_GT(middles[1] - middles[0], 150.0f) << "the two buttons stand apart";
    EXPECT_NEAR((middles[0] + middles[1]) / 2, rowMiddle, 1.0f);
    // Retry goes to another arena.
    game.Tap("Retry");
    game.WaitUntil("an arena", [&] { return std::ranges::count(MapGroups::SoloMapSequence(), game.Scene()) > 0; });
  });
}

// The arena panel's parts, which stand apart, on the screen and clear of the level bar.
void ExpectArenaPanelLaidOut(Game& game) {
  const std::vector<std::string> parts = {"Arena/Title",  "Run/Points",   "Run/Kills",     "Run/Waves",
                                          "Arena/Reward", "Actions/Home", "Actions/Retry", "LevelBar"};
  const std::vector<std::string> overlaps = Overlapping(game, parts);
  EXPECT_TRUE(overlaps.empty()) << fmt::format("{}", fmt::join(overlaps, ", "));
  const std::vector<std::string> outside =
      Outside(game, "Results/Arena", std::vector<std::string>(parts.begin(), parts.end() - 1));
  EXPECT_TRUE(outside.empty()) << fmt::format("{}", fmt::join(outside, ", "));
}

// The end of a run shows its points, kills and waves, each against the best run, and the experience that its points
// earned; the experience is credited once, however the screen is left and come back to.
TEST_F(ArenaJourney, TheEndOfARunShowsItAgainstTheBestAndPaysItsExperienceOnce) {
  const TestProfile profile = TrainedProfile().StartingIn("Blank").Prepared([] {
    PlayerPrefs::SetInt(PreferenceKeys::get_BestArenaRunScorePrefKey(), 20000);
    PlayerPrefs::SetInt(PreferenceKeys::get_ArenaBestScorePrefKey(), 40);
    PlayerPrefs::SetInt(PreferenceKeys::get_ArenaBestWavePrefKey(), 3);
  });
  Play(profile, [](Game& game) {
    BeginArena(game, "ArenaQuarry");
    const int experience = PlayerExperience::Instance->get_Experience();
    // 15,000 points earn 10 experience; the player stands still and lets the enemies come.
    MatchScores::Current().set_MatchScore(15000);
    game.WaitForScene("Results", 240);
    game.WaitUntil("the final buttons", [&] { return game.CanTap("Retry"); });
    game.Wait(1);
    game.Screenshot("arena_end_16x9");
    EXPECT_EQ(game.TextOf("Run/Points/Value"), "15000");
    EXPECT_EQ(game.TextOf("Run/Points/Best"), "Best 20000");
    EXPECT_EQ(game.TextOf("Run/Kills/Value"), "0");
    EXPECT_EQ(game.TextOf("Run/Kills/Best"), "Best 40");
    EXPECT_EQ(game.TextOf("Run/Waves/Value"), "0");
    EXPECT_EQ(game.TextOf("Run/Waves/Best"), "Best 3");
    EXPECT_TRUE(game.Sees("Points") && game.Sees("Kills") && game.Sees("Waves cleared"));
    EXPECT_EQ(game.TextOf("Arena/Reward/Amount"), "+10 XP");
    EXPECT_FALSE(game.Find("Arena/Reward/Hint")) << "the run earned experience";
    EXPECT_FALSE(game.Sees("New record!"));
    EXPECT_EQ(PlayerExperience::Instance->get_Experience(), experience + 10);
    ExpectArenaPanelLaidOut(game);

    // The armoury over the screen, and back: nothing is paid again.
    game.Tap("Armoury");
    game.Wait(1);
    game.Back();
    game.WaitUntil("the panel again", [&] { return game.CanTap("Retry") && game.Find("Run/Points/Value"); });
    game.Wait(2);
    EXPECT_EQ(game.TextOf("Arena/Reward/Amount"), "+10 XP");
    EXPECT_EQ(PlayerExperience::Instance->get_Experience(), experience + 10);

    // Signed in to the two services, the player may share the run from here.
    EXPECT_FALSE(game.CanTap("FeedShare") || game.CanTap("MicroblogShare")) << "before signing in";
    SocialNetwork::LogInWithReadPermissions({}, nullptr);
    game.WaitToSee("local stand-in of the social network", 5);
    game.Tap("Sign in");
    Microblog::ShowLoginDialog();
    game.WaitToSee("local stand-in of the microblogging service", 5);
    game.Tap("Sign in");
    game.WaitUntil("the share buttons", [&] { return game.CanTap("FeedShare") && game.CanTap("MicroblogShare"); }, 5);
    game.Screenshot("arena_end_share");
    const int shares = PlayerPrefs::GetInt(FacebookManager::kFeedShareCountPrefKey, 0);
    game.Tap("FeedShare");
    game.WaitToSee("(The local stand-in shares nothing.)", 5);
    EXPECT_EQ(PlayerPrefs::GetInt(FacebookManager::kFeedShareCountPrefKey, 0), shares + 1);
    game.Tap("Close");
    game.Tap("MicroblogShare");
    game.WaitUntil("the post", [] { return !Microblog::Posted().empty(); }, 5);
    EXPECT_EQ(Microblog::Posted().back(), "Arena wave 0: 0 kills and 15000 points in Quenzo!");
  });
}

// A player whose premium period has ended is offered it again over the final buttons, once.
TEST_F(ArenaJourney, AnEndedPremiumIsOfferedOverTheFinalButtonsOnce) {
  Play(TrainedProfile().StartingIn("Blank"), [](Game& game) {
    BeginArena(game, "ArenaQuarry");
    Storage::SetInt(ProgressKeys::get_PremiumOfferEnabledKey(), 1, false);
    PremiumAccount::set_ExpiredNoticePending(true);
    game.WaitForScene("Results", 240);
    game.WaitUntil("the premium window", [] { return static_cast<bool>(PremiumWindow::get_Instance()); }, 5);
    EXPECT_FALSE(PremiumAccount::get_ExpiredNoticePending());
    EXPECT_TRUE(PremiumWindow::get_Instance()->transform()->IsChildOf(game.Find("Results/Popups")->transform()));
    game.Wait(0.5f);
    game.Screenshot("arena_end_premium");
    // The back key closes the window and leaves the player on the results.
    game.Back();
    game.WaitUntil("the final buttons", [&] { return game.CanTap("Retry"); }, 5);
    EXPECT_EQ(game.Scene(), SceneNames::kResults);
    game.Wait(3);
    EXPECT_FALSE(PremiumWindow::get_Instance());
  });
}

// A run that beats the best score ends on the record panel with the score; its Continue leads to the final buttons,
// where the score is the best and marked as a record. A run that does not shows the final buttons at once (above).
TEST_F(ArenaJourney, ANewRecordShowsItsScoreBeforeTheFinalButtons) {
  Play(TrainedProfile().StartingIn("Blank").WithScreen(960, 720), [](Game& game) {
    BeginArena(game, "ArenaQuarry");
    MatchScores::Current().set_MatchScore(4321);
    game.WaitForScene("Results", 240);
    game.WaitUntil("the record", [&] { return game.CanTap("ScorePanel/Body/Continue"); });
    const int score = MatchScores::Current().get_MatchScore();
    EXPECT_GE(score, 4321);
    EXPECT_TRUE(game.Sees("New record!"));
    EXPECT_TRUE(game.Sees(std::to_string(score) + " points"));
    EXPECT_FALSE(game.CanTap("Retry")) << "the record panel covers the final buttons";
    // Beside the record, a window to post about it, or to sign in for a gift.
    EXPECT_TRUE(game.Sees("Sign in for 10 gems"));
    EXPECT_TRUE(Overlapping(game, {"ScoreScreen/ScorePanel", "ScoreScreen/Share"}).empty());
    game.Wait(1);
    game.Screenshot("arena_record");
    // Signed in to the microblog, the player posts the record from it.
    Microblog::ShowLoginDialog();
    game.WaitToSee("local stand-in of the microblogging service", 5);
    game.Tap("Sign in");
    game.Tap("ScoreScreen/Share/Background/Post", 5);
    game.WaitUntil("the post", [] { return !Microblog::Posted().empty(); }, 5);
    EXPECT_EQ(Microblog::Posted().back(), "A new arena record in Quenzo!");
    game.Tap("ScorePanel/Body/Continue");
    game.WaitUntil("the final buttons", [&] { return game.CanTap("Retry") && game.CanTap("Menu"); });
    EXPECT_FALSE(game.CanTap("ScorePanel/Body/Continue"));
    // The panel marks the record; too few points for experience, it says how many would earn some.
    EXPECT_TRUE(game.Find("Run/Points/Record"));
    EXPECT_EQ(game.TextOf("Run/Points/Value"), std::to_string(score));
    EXPECT_EQ(game.TextOf("Run/Points/Best"), "Best " + std::to_string(score));
    EXPECT_EQ(game.TextOf("Arena/Reward/Amount"), "+0 XP");
    EXPECT_EQ(game.TextOf("Arena/Reward/Hint"), "Score 15000 points to earn experience");
    game.Wait(0.5f);
    game.Screenshot("arena_end_record_4x3");
    ExpectArenaPanelLaidOut(game);
  });
}

// A player opens the arena from the menu and stands still at the start: the first batch comes out where he looks, and
// the first creature to come within reach of him comes where he sees it.
TEST_F(ArenaJourney, TheFirstWaveComesOutInViewOfAPlayerWhoStandsAtTheStart) {
  Play(TrainedProfile().WithLevel(2), [](Game& game) {
    AwaitMenu(game);
    game.Tap("Arena");
    game.WaitUntil("the arena's map", [&] { return game.Scene().starts_with("Arena"); }, 20);
    game.WaitUntil("the player", [] { return PlayerController::Local() != nullptr; }, 20);
    game.WaitUntil(
        "the first enemies", [] { return WaveSpawner::Instance && WaveSpawner::Instance->get_AliveCount() > 0; }, 10);
    const Ref<PlayerController> player = PlayerController::Local();
    const auto inView = [&](const Ref<GameObject>& object) {
      const Vector3 seen = player->playerCamera->WorldToViewportPoint(object->transform()->position());
      return seen.z > 0 && seen.x >= 0 && seen.x <= 1;
    };
    const auto outOfView = [&] {
      std::vector<std::string> unseen;
      for (const Ref<GameObject>& object : MatchSceneInitializer::creatureObjects) {
        const Ref<Creature> creature = object ? object->GetComponent<Creature>() : nullptr;
        if (creature && !creature->isDead && !inView(object)) unseen.push_back(object->name());
      }
      return unseen;
    };
    game.Step();
    game.Screenshot("arena_first_batch_in_view");
    EXPECT_EQ(outOfView(), std::vector<std::string>{}) << "a creature of the first batch came out of the player's view";

    // The first to come within reach of a strike comes from ahead, where he sees it.
    Ref<GameObject> first;
    game.WaitUntil(
        "a creature within reach",
        [&] {
          for (const Ref<GameObject>& object : MatchSceneInitializer::creatureObjects) {
            if (object && Vector3::Distance(object->transform()->position(), player->myTransform->position()) < 4)
              first = object;
          }
          return first != nullptr;
        },
        60);
    game.Screenshot("arena_first_creature_near");
    EXPECT_TRUE(inView(first)) << first->name() << " came within reach out of the player's view";
  });
}
}  // namespace
// A player shoots at the head that he sees: a creature that leans into a strike carries its head with it, and a shot at
// the head where it is drawn at the strike's height is a head shot, as a shot at its head at rest is.
TEST_F(ArenaJourney, AShotAtTheDrawnHeadOfAStrikingCreatureIsAHeadShot) {
  Play(TrainedProfile().StartingIn("Blank"), [](Game& game) {
    WaveSpawner::SetArenaGoalOverride(0);  // The script brings its own creature.
    BeginArena(game, "ArenaQuarry");
    game.WaitUntil("the player", [] { return static_cast<bool>(PlayerController::Local()); });
    game.Wait(1);
    game.TapTheView();
    const Ref<PlayerController> player = PlayerController::Local();
    // Side on, 5 m ahead, so that its lean carries the head across the view.
    const Vector3 ahead = player->myTransform->TransformPoint({0, -1, 5});
    Vector3 towards = ahead - player->playerCamera->transform()->position();
    towards.y = 0;
    const Quaternion sideOn = Quaternion::LookRotation(Vector3::Cross(Vector3::up, towards));
    const Ref<Creature> brute =
        Instantiate(Resources::Load<GameObject>("enemies/EnemyBrute"), ahead, sideOn)->GetComponent<Creature>();
    game.Step();
    brute->brain->set_enabled(false);
    brute->GetComponent<NavMeshAgent>()->set_enabled(false);
    brute->health = 10000;
    brute->transform()->set_rotation(sideOn);
    const Ref<Transform> head = brute->transform()->FindDescendant("head");
    const Ref<Renderer> drawn = head ? head->GetComponent<Renderer>() : nullptr;
    ASSERT_TRUE(drawn);
    const Ref<Animation> clips = brute->GetComponentInChildren<Animation>();
    ASSERT_TRUE(clips);

    // The creature held in a pose; one shot at the middle of its drawn head, and the health that it took.
    const auto shootTheHead = [&](const char* pose, float at, const char* picture) {
      EXPECT_TRUE(clips->Play(pose));
      const Ref<AnimationState> state = clips->GetState(pose);
      state->time = at;
      state->speed = 0;
      game.Step();
      AimAt(game, drawn->bounds().center, 90, 0.2f);
      game.Screenshot(picture);
      const float before = brute->health;
      {
        HeldFireAndWalk hands(game);
        hands.Fire(true);
        game.Step();
      }
      game.Wait(0.5f);
      return before - brute->health;
    };
    const float atRest = shootTheHead("Idle", 0, "arena_head_at_rest");
    const float striking = shootTheHead("Strike", 0.4f, "arena_head_striking");
    EXPECT_GT(atRest, 0) << "the shot at the head at rest missed";
    EXPECT_FLOAT_EQ(striking, atRest) << "a shot at the drawn head of a striking creature is not a head shot";
  });
}

}  // namespace quenzo
