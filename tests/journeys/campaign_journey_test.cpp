#include <cmath>
#include <vector>

#include "engine/device/player_prefs.h"
#include "engine/input/input_feed.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_widget.h"
#include "game/core/definitions/global_definitions.h"
#include "game/core/flow/scene_loader.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/inventory/weapon_ammo.h"
#include "game/match/enemies/creature.h"
#include "game/match/enemies/creature_brain.h"
#include "game/match/enemies/wave_spawner.h"
#include "game/match/player/player_controller.h"
#include "game/match/setup/match_scene_initializer.h"
#include "game/match/waves/static_flag_table.h"
#include "game/progression/campaign/campaign_boxes.h"
#include "game/progression/campaign/level_exit_gate.h"
#include "game/startup/training_state.h"
#include "game/startup/tutorial_controller.h"
#include "game/storage/records/saved_stats_table.h"
#include "support/journey.h"
#include "support/matches.h"

namespace quenzo {
namespace {

class CampaignJourney : public Journey {};

Ref<PlayerController> LocalPlayer() {
  return ItemManager::sharedManager->myPlayerController;
}

Vector3 Position() {
  return LocalPlayer()->myTransform->position();
}

float Yaw() {
  return LocalPlayer()->myTransform->eulerAngles().y;
}

// Turns the view with the captured mouse until it faces the point.
void TurnTowards(Game& game, Vector3 point) {
  for (int frame = 0; frame < 120; ++frame) {
    const Vector3 towards = point - Position();
    const float wanted = std::atan2(towards.x, towards.z) * Mathf::Rad2Deg;
    const float error = Mathf::DeltaAngle(Yaw(), wanted);
    if (std::abs(error) < 1.5f) return;
    InputFeed::MouseMoveBy({Mathf::Clamp(error * 2, -40.f, 40.f), 0});
    game.Step();
  }
}

// Walks with W straight on until the player is within `reach` of the point, or gives up.
void WalkStraightTo(Game& game, Vector3 point, float reach) {
  for (int leg = 0; leg < 60; ++leg) {
    TurnTowards(game, point);
    Vector3 apart = point - Position();
    apart.y = 0;
    if (apart.magnitude() < reach) return;
    game.Hold(KeyCode::W);
    game.Wait(std::min(0.5f, apart.magnitude() / 8));
    game.Release(KeyCode::W);
  }
}

// Walks to the point along the ground's shortest way round the walls, or straight on where the ground has none.
void WalkTo(Game& game, Vector3 point, float reach = 1) {
  NavMeshPath path;
  if (!NavMesh::CalculatePath(Position(), point, NavMesh::AllAreas, path) || path.corners.size() < 2) {
    WalkStraightTo(game, point, reach);
    return;
  }
  for (size_t corner = 1; corner + 1 < path.corners.size(); ++corner)
    WalkStraightTo(game, path.corners[corner], 0.8f);
  WalkStraightTo(game, point, reach);
}

float Pitch() {
  return Mathf::DeltaAngle(0, LocalPlayer()->playerCamera->transform()->eulerAngles().x);
}

// Turns the view with the captured mouse, both ways, until it points at the point. Which way the mouse tilts the
// view is a setting, so the tilt's sign is learnt as it goes.
void AimAt(Game& game, Vector3 point, int frames = 30) {
  static float tilt = -1;
  for (int frame = 0; frame < frames; ++frame) {
    const Vector3 towards = point - LocalPlayer()->playerCamera->transform()->position();
    const float yaw = Mathf::DeltaAngle(Yaw(), std::atan2(towards.x, towards.z) * Mathf::Rad2Deg);
    const float flat = std::sqrt(towards.x * towards.x + towards.z * towards.z);
    const float pitch = Mathf::DeltaAngle(Pitch(), -std::atan2(towards.y, flat) * Mathf::Rad2Deg);
    if (std::abs(yaw) < 1.5f && std::abs(pitch) < 1.5f) return;
    InputFeed::MouseMoveBy({Mathf::Clamp(yaw * 2, -40.f, 40.f), Mathf::Clamp(tilt * pitch * 2, -30.f, 30.f)});
    game.Step();
    const float after = Mathf::DeltaAngle(Pitch(), -std::atan2(towards.y, flat) * Mathf::Rad2Deg);
    if (std::abs(pitch) > 3 && std::abs(after) > std::abs(pitch)) tilt = -tilt;
  }
}

Ref<Creature> NearestEnemy() {
  Ref<Creature> nearest;
  float best = 1e9f;
  for (const Ref<Creature>& creature : FindObjectsOfType<Creature>()) {
    if (!creature || creature->get_IsDead()) continue;
    const float distance = (creature->transform()->position() - Position()).sqrMagnitude();
    if (distance < best) {
      best = distance;
      nearest = creature;
    }
  }
  return nearest;
}

// Fights the nearest enemies with the mouse until the condition holds, for at most that long.
// Whether the ground leads straight on to the point, round no wall and over no edge.
bool ClearWalkTo(Vector3 point) {
  NavMeshPath path;
  return NavMesh::CalculatePath(Position(), point, NavMesh::AllAreas, path) &&
         path.status == NavMeshPathStatus::PathComplete && path.corners.size() == 2;
}

// Whether some live enemy has noticed the player and is coming for him.
bool Hunted() {
  for (const Ref<GameObject>& object : MatchSceneInitializer::creatureObjects) {
    const Ref<Creature> creature = object ? object->GetComponent<Creature>() : nullptr;
    const Ref<CreatureBrain> brain = object ? object->GetComponent<CreatureBrain>() : nullptr;
    if (creature && !creature->isDead && brain && brain->get_Target() == LocalPlayer()->myTransform) return true;
  }
  return false;
}

void FightUntil(Game& game, const std::function<bool()>& done, float seconds) {
  bool firing = false;
  bool walking = false;
  for (float spent = 0; spent < seconds && !done(); spent += 0.1f) {
    const Ref<Creature> target = NearestEnemy();
    if (target) AimAt(game, target->GetAimPoint(), 3);
    const float distance = target ? Vector3::Distance(target->transform()->position(), Position()) : 0;
    const bool near = target && distance < 14;
    // Enemies only notice a player close by: while none is coming, the nearest is walked towards.
    const bool walk = target && distance > 13 && !Hunted() && ClearWalkTo(target->transform()->position());
    if (walk != walking) {
      if (walk) {
        game.Hold(KeyCode::W);
      } else {
        game.Release(KeyCode::W);
      }
      walking = walk;
    }
    if (near != firing) {
      if (near) {
        InputFeed::MouseDown(0);
      } else {
        InputFeed::MouseUp(0);
      }
      firing = near;
    }
    game.Wait(0.1f);
    const WeaponAmmo& ammo = ItemManager::sharedManager->get_CurrentSlot();
    if (ammo.get_ClipAmmo() == 0 && ammo.get_ReserveAmmo() == 0) {
      // An empty weapon is swapped for the next one that has rounds.
      for (const KeyCode key : {KeyCode::Alpha2, KeyCode::Alpha1, KeyCode::Alpha3, KeyCode::Alpha4}) {
        game.Press(key);
        game.Wait(0.3f);
        const WeaponAmmo& next = ItemManager::sharedManager->get_CurrentSlot();
        if (next.get_ClipAmmo() + next.get_ReserveAmmo() > 0) break;
      }
      if (firing) InputFeed::MouseUp(0);
      firing = false;
    }
  }
  if (firing) InputFeed::MouseUp(0);
  if (walking) game.Release(KeyCode::W);
}

Vector3 MarkerAt(Game& game, std::string_view name) {
  const Ref<GameObject> marker = game.Find(name);
  EXPECT_TRUE(marker) << name;
  return marker ? marker->transform()->position() : Vector3::zero;
}

TEST_F(CampaignJourney, ANewPlayerIsTaughtFinishesTheTrainingAndIsPaidOnce) {
  server.Stop();
  const TestProfile profile = FreshProfile();
  Play(profile, [](Game& game) {
    game.WaitForScene("Training");
    game.WaitToSee("Drag on the right of the screen to look around");
    game.Screenshot("campaign_training_1_look");
    EXPECT_FALSE(game.Sees("Campaign")) << "the first training is labelled as a campaign level";
    EXPECT_FALSE(game.Sees("Wave")) << "the first training announces a wave";
    const Vector3 start = Position();
    game.Hold(KeyCode::W);
    game.Wait(0.5f);
    game.Release(KeyCode::W);
    EXPECT_LT(Vector3::Distance(start, Position()), 0.1f) << "the player walked before looking round";

    game.TapAt({900, 420});
    for (int frame = 0; frame < 20; ++frame) {
      InputFeed::MouseMoveBy({14, 0});
      game.Step();
    }
    game.WaitToSee("Walk with W A S D to the green ring");
    game.Screenshot("campaign_training_2_walk");
    WalkTo(game, MarkerAt(game, "WalkGoal"));
    game.WaitToSee("Walk over the weapon to pick it up");
    game.Screenshot("campaign_training_3_pick_up");
    WalkTo(game, MarkerAt(game, "WeaponSpot"), 0.6f);
    game.WaitToSee("Aim at the targets and click to knock them down");
    game.Wait(1.5f);
    game.Screenshot("campaign_training_4_shoot");
    for (int target = 0; target < 3; ++target) {
      const Ref<GameObject> dummy = game.Find(fmt::format("Target{}", target));
      const Vector3 aim = dummy->transform()->position() + Vector3{0, 1.2f, 0};
      for (int burst = 0; burst < 20 && game.Find(fmt::format("Target{}", target)); ++burst) {
        TurnTowards(game, aim);
        InputFeed::MouseDown(0);
        game.Wait(0.3f);
        InputFeed::MouseUp(0);
        game.Wait(0.3f);
        if (TutorialController::Instance->get_Stage() != TrainingState::kFightStage) break;
      }
    }
    game.WaitToSee("Press G to throw a grenade");
    game.Screenshot("campaign_training_5_throw");
    game.Hold(KeyCode::G);
    game.Wait(0.4f);
    game.Release(KeyCode::G);
    game.Wait(1);
    game.WaitToSee("Head for the star at the far end of the yard");
    EXPECT_TRUE(game.Sees("All targets down!"));
    game.Screenshot("campaign_training_6_goal");
    WalkTo(game, MarkerAt(game, "Goal"), 1);
    game.WaitToSee("Training complete!");
    // After the white-out that the window comes in with.
    game.Wait(2.5f);
    game.Screenshot("campaign_training_7_complete");
    game.Tap("Continue");
    game.WaitUntil("the training to end", [] { return TrainingState::get_TrainingStep() == 1; });
    EXPECT_EQ(game.Coins(), GlobalDefinitions::TrainingRewardFirstCurrency);
    EXPECT_EQ(game.Gems(), GlobalDefinitions::TrainingRewardSecondCurrency);
  });
  // The next start leaves the training behind, and pays nothing more.
  Play(profile, [](Game& game) {
    EXPECT_NE(game.Scene(), "Training");
    EXPECT_EQ(TrainingState::get_TrainingStep(), TrainingState::kArmouryVisitStep);
    EXPECT_EQ(game.Coins(), GlobalDefinitions::TrainingRewardFirstCurrency);
    EXPECT_EQ(game.Gems(), GlobalDefinitions::TrainingRewardSecondCurrency);
  });
}

TEST_F(CampaignJourney, ALevelIsWonWithStarsAndOpensTheNext) {
  // The easiest of the three difficulties, as chosen in the settings.
  const TestProfile profile = TrainedProfile()
                                  .Prepared([] { PlayerPrefs::SetInt(GlobalDefinitions::get_ScenePrefKeyE(), 0); })
                                  .StartingIn("ChooseBox");
  Play(profile, [](Game& game) {
    game.WaitForScene("ChooseBox");
    game.Tap("Harvest Hollow");
    game.WaitForScene("ChooseLevel");
    game.Wait(0.5f);
    // The armoury opens over the levels, and closing it brings them back.
    game.Tap("Armoury");
    game.Wait(1);
    game.Screenshot("campaign_levels_armoury");
    game.Back();
    game.Wait(1.5f);
    game.Tap("Farmyard");
    game.WaitForScene("Farmyard");
    game.WaitUntil("the player",
                   [] { return ItemManager::sharedManager && ItemManager::sharedManager->myPlayerController; });
    game.Wait(1);
    game.TapAt({900, 420});
    game.Screenshot("campaign_level_farmyard");
    const Ref<LevelExitGate> gate = FindObjectOfType<LevelExitGate>();
    ASSERT_TRUE(gate && gate->get_Gate());
    const Ref<GameObject> exit = gate->get_Gate();
    EXPECT_FALSE(exit->activeInHierarchy()) << "the exit is open before the boss has fallen";
    FightUntil(game, [&] { return !exit || exit->activeInHierarchy() || LocalPlayer()->isDead; }, 240);
    ASSERT_TRUE(exit->activeInHierarchy())
        << "the boss did not fall, kills " << WaveSpawner::Instance->GetProtectedCounter() << " of "
        << WaveSpawner::GetKillGoal() << " enemies " << MatchSceneInitializer::creatureObjects.size() << " health "
        << LocalPlayer()->get_Health();
    game.Step();
    EXPECT_TRUE(game.Sees("The way out is open: find the exit!"));
    game.Screenshot("campaign_level_farmyard_exit");
    WalkTo(game, exit->transform()->position(), 1);
    game.WaitForScene("Results");
    game.Wait(0.5f);
    game.Screenshot("campaign_level_farmyard_results");
    // At the easiest difficulty a first win pays one coin; the panel shows only what was earned.
    EXPECT_TRUE(game.Sees("+1 coins"));
    EXPECT_FALSE(game.Sees("+0 gems"));
    EXPECT_FALSE(game.Sees("+0 XP"));
    const int coins = game.Coins();
    game.Tap("Continue");
    game.Wait(3);
    game.Screenshot("campaign_level_farmyard_stars");
    const int stars = SavedStatsTable::table().at("HarvestHollow").at("Farmyard");
    EXPECT_GE(stars, 1);
    EXPECT_EQ(coins, game.Coins());
    game.Tap("Levels");
    game.WaitForScene("ChooseLevel");
    game.Wait(0.5f);
    game.Screenshot("campaign_levels_after_win");
    EXPECT_TRUE(game.Sees(fmt::format("{} / 27", stars)));
    game.Tap("Orchard");
    game.WaitForScene("Orchard");
  });
}

// A defeat stores nothing and cannot be skipped: the next level stays shut, and the one lost can be played again.
TEST_F(CampaignJourney, ADefeatCanBeRetriedButNotSkipped) {
  const TestProfile profile = TrainedProfile()
                                  .Prepared([] { PlayerPrefs::SetInt(GlobalDefinitions::get_ScenePrefKeyE(), 2); })
                                  .StartingIn("ChooseBox");
  Play(profile, [](Game& game) {
    game.WaitForScene("ChooseBox");
    game.Tap("Harvest Hollow");
    game.WaitForScene("ChooseLevel");
    game.Wait(0.5f);
    game.Tap("Farmyard");
    game.WaitForScene("Farmyard");
    // The player stands still and lets the enemies come.
    game.WaitForScene("Results", 240);
    game.Wait(1);
    game.WaitToSee("Defeated!");
    game.Screenshot("campaign_defeat");
    EXPECT_FALSE(game.CanTap("Next"));
    // Levels, menu and retry make one evenly spaced row about the middle of the screen.
    {
      const Ref<GameObject> row = game.Find("Actions");
      ASSERT_TRUE(row);
      std::vector<float> middles;
      for (const char* name : {"Actions/Back", "Actions/Home", "Actions/Retry"}) {
        const Ref<GameObject> button = game.Find(name);
        ASSERT_TRUE(button && button->activeInHierarchy()) << name;
        EXPECT_TRUE(game.CanTap(name)) << name;
        middles.push_back(button->GetComponent<UIWidget>()->CalculateBounds(row->transform()).center.x);
      }
      const float rowMiddle = row->GetComponent<UIWidget>()->localRect().center().x;
      EXPECT_GT(middles[1] - middles[0], 150.0f);
      EXPECT_NEAR(middles[1] - middles[0], middles[2] - middles[1], 1.0f);
      EXPECT_NEAR(middles[1], rowMiddle, 1.0f);
    }
    EXPECT_FALSE(SavedStatsTable::table().at("HarvestHollow").contains("Farmyard"));
    game.Tap("Retry");
    game.WaitForScene("Farmyard");
    game.Wait(1);
    game.Back();
    game.WaitToSee("Paused");
  });
  // Back on the levels, the one after the defeat is still shut, and the way on leads to the lost one.
  Play(profile, [](Game& game) {
    game.WaitForScene("ChooseBox");
    game.Tap("Harvest Hollow");
    game.WaitForScene("ChooseLevel");
    game.Wait(0.5f);
    game.Screenshot("campaign_levels_after_defeat");
    EXPECT_TRUE(game.Sees("0 / 27"));
    EXPECT_FALSE(game.CanTap("Orchard")) << "the level after a defeat can be played";
    EXPECT_TRUE(game.CanTap("Farmyard"));
    game.Tap("Play next");
    game.WaitForScene("Farmyard");
  });
}

// Stars open the boxes in turn; each box lays out its levels in its own way.
TEST_F(CampaignJourney, StarsOpenTheBoxesAndEachHasItsOwnLayout) {
  const TestProfile profile = TrainedProfile()
                                  .Prepared([] {
                                    auto& stars = SavedStatsTable::table();
                                    for (const char* level : {"Farmyard", "Orchard", "Graveyard", "Windmill"})
                                      stars["HarvestHollow"][level] = 3;
                                    stars["Rustworks"]["Docks"] = 2;
                                    stars["Rustworks"]["RailYard"] = 1;
                                    SavedStatsTable::Save();
                                  })
                                  .StartingIn("ChooseBox");
  Play(profile, [](Game& game) {
    game.WaitForScene("ChooseBox");
    game.Wait(0.5f);
    game.Screenshot("campaign_boxes_opened");
    EXPECT_TRUE(SavedStatsTable::table().contains("Rustworks"));
    EXPECT_TRUE(SavedStatsTable::table().contains("Starfall")) << "15 stars open the third box";
    for (const char* box : {"Rustworks", "Starfall"}) {
      game.Tap(box);
      game.WaitForScene("ChooseLevel");
      game.Wait(0.5f);
      game.Screenshot(fmt::format("campaign_levels_{}", box));
      game.Tap("Play next");
      game.WaitForScene(box == std::string("Rustworks") ? "Foundry" : "CraterCamp");
      game.Wait(1);
      SceneLoader::get_Instance()->LoadScene("ChooseBox");
      game.WaitForScene("ChooseBox");
      game.Wait(0.5f);
    }
  });
}

// The last level of a box, won for the first time, pays the box's bonus; three stars everywhere bring an offer to
// share.
TEST_F(CampaignJourney, FinishingABoxPaysItsBonusAndOffersToShare) {
  const TestProfile profile = TrainedProfile()
                                  .WithCoins(0)
                                  .WithGems(0)
                                  .Prepared([] {
                                    for (const CampaignLevel& level : CampaignBoxes::FindBox("HarvestHollow")->levels) {
                                      if (level.name != "Manor")
                                        SavedStatsTable::table()["HarvestHollow"][level.name] = 3;
                                    }
                                    SavedStatsTable::Save();
                                    StaticFlagTable::currentLevelName = "Manor";
                                    StaticFlagTable::currentBoxName = "HarvestHollow";
                                    GlobalDefinitions::IsMultiplayer = false;
                                  })
                                  .StartingIn("Results");
  Play(profile, [](Game& game) {
    game.WaitForScene("Results");
    game.WaitToSee("Harvest Hollow is safe again!");
    game.Screenshot("campaign_box_complete_rewards");
    // Three stars at the hardest difficulty and the box's own coins, its gems, and three stars' and the box's
    // experience; the level that this experience brings pays on top.
    EXPECT_TRUE(game.Sees("+18 coins"));
    EXPECT_TRUE(game.Sees("+5 gems"));
    EXPECT_TRUE(game.Sees("+75 XP"));
    EXPECT_GE(game.Coins(), 18);
    game.Tap("Continue");
    // The new level's window comes first, and the offer waits for it.
    game.WaitToSee("LEVEL 2!", 10);
    game.Screenshot("campaign_box_complete_level_up");
    EXPECT_FALSE(game.Sees("Every star of Harvest Hollow! Tell your friends?"));
    // Then what the new level brings, each window closed in turn.
    for (int window = 0; window < 4 && !game.Sees("Every star of Harvest Hollow! Tell your friends?"); ++window) {
      if (game.CanTap("Continue")) game.Tap("Continue");
      game.Wait(1.5f);
    }
    game.WaitToSee("Every star of Harvest Hollow! Tell your friends?", 10);
    game.Screenshot("campaign_box_complete_share");
    game.Tap("Not now");
    game.Wait(1);
    game.Tap("Next");
    game.WaitForScene("ChooseBox");
    game.Wait(0.5f);
    game.Screenshot("campaign_boxes_after_box_one");
  });
}

// A level won in a box whose stars have no table yet is still recorded, and the screen still leads on.
TEST_F(CampaignJourney, AWinInABoxWithoutStarsIsRecorded) {
  const TestProfile profile = TrainedProfile()
                                  .Prepared([] {
                                    StaticFlagTable::currentLevelName = "Docks";
                                    StaticFlagTable::currentBoxName = "Rustworks";
                                    GlobalDefinitions::IsMultiplayer = false;
                                  })
                                  .StartingIn("Results");
  Play(profile, [](Game& game) {
    game.WaitForScene("Results");
    game.WaitToSee("Level complete!");
    EXPECT_EQ(SavedStatsTable::table().at("Rustworks").at("Docks"), 3);
    game.Tap("Continue");
    game.Wait(3);
    game.Tap("Next");
    game.WaitForScene("RailYard");
  });
}

// Every level of every box opens with its own map, its enemies and a way out that can be walked to.
TEST_F(CampaignJourney, EveryLevelOpensWithEnemiesAndAnExit) {
  Play(TrainedProfile().StartingIn("Blank"), [](Game& game) {
    for (const CampaignBox& box : CampaignBoxes::All()) {
      for (const CampaignLevel& level : box.levels) {
        BeginCampaignLevel(game, level.name);
        game.Wait(2);
        game.Screenshot("campaign_level_" + level.name);
        const Ref<LevelExitGate> gate = FindObjectOfType<LevelExitGate>();
        ASSERT_TRUE(gate && gate->get_Gate()) << level.name;
        EXPECT_GT(WaveSpawner::GetKillGoal(), 0) << level.name;
        NavMeshPath path;
        const Vector3 exit = gate->get_Gate()->transform()->position();
        EXPECT_TRUE(NavMesh::CalculatePath(Position(), exit, NavMesh::AllAreas, path) &&
                    path.status == NavMeshPathStatus::PathComplete &&
                    Vector3::Distance(path.corners.back(), exit) < 1.5f)
            << "the exit of " << level.name << " cannot be reached";
        for (const Ref<GameObject>& zone : GameObject::FindGameObjectsWithTag(WaveSpawner::kZoneTag)) {
          EXPECT_TRUE(NavMesh::CalculatePath(zone->transform()->position(), Position(), NavMesh::AllAreas, path) &&
                      path.status == NavMeshPathStatus::PathComplete)
              << "enemies of " << level.name << " cannot reach the player";
        }
      }
    }
  });
}

}  // namespace
}  // namespace quenzo
