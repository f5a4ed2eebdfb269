#include <fmt/format.h>
#include <fmt/ranges.h>

#include <array>
#include <climits>
#include <cmath>
#include <vector>

#include "engine/art/pictures/icon.h"
#include "engine/device/player_prefs.h"
#include "engine/input/cursor.h"
#include "engine/input/input_feed.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/display.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/resources.h"
#include "engine/ui/controls/ui_camera.h"
#include "engine/ui/drawing/ui_sheet.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_widget.h"
#include "game/core/definitions/offline_play.h"
#include "game/core/definitions/preference_keys.h"
#include "game/core/definitions/rules/price_rules.h"
#include "game/core/definitions/scene_names.h"
#include "game/core/flow/scene_loader.h"
#include "game/items/inventory/inventory_helpers.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/inventory/item_resources.h"
#include "game/items/inventory/loadout_texts.h"
#include "game/items/inventory/weapon_ammo.h"
#include "game/items/inventory/weapon_pickup.h"
#include "game/items/weapons/item_prefab.h"
#include "game/items/weapons/weapon_names.h"
#include "game/items/wear/item_category.h"
#include "game/match/enemies/creature.h"
#include "game/match/enemies/creature_brain.h"
#include "game/match/enemies/pooled_projectile.h"
#include "game/match/enemies/prefab_spawning.h"
#include "game/match/enemies/throwing_creature.h"
#include "game/match/enemies/wave_spawner.h"
#include "game/match/hud/empty_weapon_hint.h"
#include "game/match/network/network_spawner.h"
#include "game/match/network/pooled_bonus_pickup.h"
#include "game/match/player/hit_kind.h"
#include "game/match/player/player_controller.h"
#include "game/match/player/player_vitals.h"
#include "game/match/setup/match_scene_initializer.h"
#include "game/match/state/match_type.h"
#include "game/match/touch/touch_control_root.h"
#include "game/match/touch/touch_controls.h"
#include "game/match/waves/campaign_level_state.h"
#include "game/match/waves/scene_kill_goals.h"
#include "game/menus/armoury/armoury_visibility.h"
#include "game/menus/armoury/nickname_prompt.h"
#include "game/menus/armoury/worn_items.h"
#include "game/menus/main/lobby_scene_object.h"
#include "game/menus/main/main_menu_controller.h"
#include "game/menus/match/direction_pointers.h"
#include "game/menus/results/screen_controller.h"
#include "game/menus/shop/currency_shop.h"
#include "game/menus/widgets/dimmer.h"
#include "game/progression/appearance/character_preview.h"
#include "game/progression/campaign/campaign_boxes.h"
#include "game/progression/campaign/level_exit_gate.h"
#include "game/progression/levels/experience_controller.h"
#include "game/progression/levels/player_experience.h"
#include "game/startup/training_state.h"
#include "game/startup/tutorial_controller.h"
#include "game/storage/records/saved_stats_table.h"
#include "game/storage/storage.h"
#include "support/first_steps.h"
#include "support/journey.h"
#include "support/layout.h"
#include "support/matches.h"
#include "support/moves.h"
#include "support/newcomer.h"
#include "support/training_lessons.h"

namespace quenzo {
namespace {

class CampaignJourney : public Journey {};

// Enough stars for all three boxes, starting at the box screen.
TestProfile EveryBoxOpen() {
  return TrainedProfile()
      .Prepared([] {
        auto& stars = SavedStatsTable::table();
        for (const char* level : {"Farmyard", "Orchard", "Graveyard", "Windmill"})
          stars["HarvestHollow"][level] = 3;
        stars["Rustworks"]["Docks"] = 2;
        stars["Rustworks"]["RailYard"] = 1;
        SavedStatsTable::Save();
      })
      .StartingIn("ChooseBox");
}

TEST_F(CampaignJourney, ANewPlayerIsTaughtFinishesTheTrainingAndIsPaidOnce) {
  server.Stop();
  const TestProfile profile = FreshProfile();
  Play(profile, [](Game& game) {
    game.WaitForScene("Training");
    game.WaitToSee("Click the view, then move the mouse to look around");
    game.Screenshot("campaign_training_1_look");
    EXPECT_FALSE(game.Sees("Campaign")) << "the first training is labelled as a campaign level";
    EXPECT_FALSE(game.Sees("Wave")) << "the first training announces a wave";
    const Vector3 start = Position();
    game.Hold(KeyCode::W);
    game.Wait(0.5f);
    game.Release(KeyCode::W);
    EXPECT_LT(Vector3::Distance(start, Position()), 0.1f) << "the player walked before looking round";

    game.TapTheView();
    for (int frame = 0; frame < 20; ++frame) {
      game.Look({14, 0});
      game.Step();
    }
    game.WaitToSee("Walk with W A S D to the green ring");
    // Nothing but the lessons' controls: no consumables to buy, no stick nor carousel under a captured mouse.
    EXPECT_FALSE(game.Find("Items/Row"));
    EXPECT_FALSE(game.Find("Items/Toggle"));
    game.Screenshot("campaign_training_2_walk");
    {
      // Turned away from the ring, the player still sees which way it lies: an arrow at the bottom of the screen.
      const Vector3 ring = MarkerAt(game, "WalkGoal");
      const Quaternion body = PlayerController::Local()->myTransform->rotation();
      const Quaternion view = PlayerController::Local()->playerCamera->transform()->rotation();
      TurnTowards(game, Position() * 2 - ring);
      game.Wait(0.5f);
      const Ref<GameObject> arrow = game.Find("Pointers/Arrow");
      ASSERT_TRUE(arrow && arrow->activeInHierarchy());
      EXPECT_LT(arrow->transform()->localPosition().y, -250.0f) << "the arrow does not point behind";
      game.Screenshot("campaign_training_2_turned_away");
      // Turned back as before, the ring lies to one side: the arrow stands on that side of the ring round the middle,
      // no higher than the middle, out of the way of the hint and the weapons.
      PlayerController::Local()->myTransform->set_rotation(body);
      PlayerController::Local()->playerCamera->transform()->set_rotation(view);
      game.Wait(0.5f);
      const float bearing = DirectionPointers::SignedAngle(PlayerController::Local()->playerCamera->transform(), ring);
      ASSERT_GT(std::abs(bearing), 50.0f) << "the ring is in view before the player has turned to it";
      ASSERT_TRUE(arrow->activeInHierarchy());
      const Vector3 at = arrow->transform()->localPosition();
      EXPECT_GT(at.x * bearing, 0) << "the arrow stands on the other side, at " << at;
      EXPECT_LE(at.y, 1.0f) << "the arrow stands above the middle, at " << at;
      EXPECT_NEAR(Vector2(at.x, at.y).magnitude(), 300, 2.0f) << at;
    }
    WalkTo(game, MarkerAt(game, "WalkGoal"));
    game.WaitToSee("Walk over the weapon to pick it up");
    game.Screenshot("campaign_training_3_pick_up");
    // A jump unasked puts the lesson's reminder off, as a shot does.
    game.Hold(KeyCode::Space);
    game.Wait(0.2f);
    game.Release(KeyCode::Space);
    EXPECT_GT(TrainingState::hintTimer, 900.0f) << "a jump in the training left the reminder due";
    game.Wait(0.8f);
    WalkTo(game, MarkerAt(game, "WeaponSpot"), 0.6f);
    JumpAndAim(game);
    game.WaitToSee("Aim at the targets and fire (Left button) to knock them down");
    game.Wait(1.5f);
    game.Screenshot("campaign_training_4_shoot");
    for (int target = 0; target < 3; ++target) {
      const Ref<GameObject> dummy = game.Find(fmt::format("Target{}", target));
      const Vector3 aim = dummy->transform()->position() + Vector3{0, 1.2f, 0};
      for (int burst = 0; burst < 20 && game.Find(fmt::format("Target{}", target)); ++burst) {
        TurnTowards(game, aim);
        game.MouseDown(0);
        game.Wait(0.3f);
        game.MouseUp(0);
        game.Wait(0.3f);
        if (TutorialController::Instance->get_Stage() != TrainingStage::Fight) break;
      }
    }
    game.WaitToSee("Press R to reload");
    // The last target's fall brings the notice; the next lesson's hint takes it away.
    game.WaitToSee("All targets down!", 3);
    ReloadAndStrike(game);
    game.WaitToSee("Press Q to pick your next gadget", 3);
    EXPECT_FALSE(game.Sees("All targets down!")) << "the notice stands under a later lesson's hint";
    game.Screenshot("campaign_training_5_throw");
    PickTheGadgetAndThrow(game);
    game.Wait(1);
    game.WaitToSee("Head for the star at the far end of the yard");
    EXPECT_FALSE(game.Sees("All targets down!")) << "the notice stands under the next lesson's hint";
    game.Screenshot("campaign_training_6_goal");
    WalkTo(game, MarkerAt(game, "Goal"), 1);
    game.WaitToSee("Training complete!");
    // After the white-out that the window comes in with.
    game.Wait(2.5f);
    game.Screenshot("campaign_training_7_complete");
    game.Tap("Continue");
    game.WaitUntil("the training to end",
                   [] { return TrainingState::get_TrainingStep() == TrainingStep::ArmouryVisit; });
    EXPECT_EQ(game.Coins(), PriceRules::Get().trainingRewardCoins);
    EXPECT_EQ(game.Gems(), PriceRules::Get().trainingRewardGems);
  });
  // The next start leaves the training behind, and pays nothing more.
  Play(profile, [](Game& game) {
    EXPECT_NE(game.Scene(), "Training");
    EXPECT_EQ(TrainingState::get_TrainingStep(), TrainingStep::ArmouryVisit);
    EXPECT_EQ(game.Coins(), PriceRules::Get().trainingRewardCoins);
    EXPECT_EQ(game.Gems(), PriceRules::Get().trainingRewardGems);
  });
}

// Between the training and the first level-up a newcomer is not yet a veteran, but the levels fight back all the same.
TEST_F(CampaignJourney, BeforeTheFirstLevelUpALevelSendsItsEnemies) {
  const TestProfile newcomer = FreshProfile().StartingIn("Blank").Prepared(
      [] { Storage::SetInt(TrainingState::kStepKey, static_cast<int>(TrainingStep::FirstMatches)); });
  Play(newcomer, [](Game& game) {
    BeginCampaignLevel(game);
    game.WaitUntil("the first enemies", [] { return !MatchSceneInitializer::creatureObjects.empty(); }, 20);
  });
}

namespace {

// A newcomer whose training has left him at his first matches, his name confirmed.
TestProfile Newcomer() {
  return FreshProfile().Prepared([] {
    Storage::SetInt(TrainingState::kStepKey, static_cast<int>(TrainingStep::FirstMatches));
    PlayerPrefs::SetInt(NicknamePrompt::kConfirmedKey, 1);
  });
}

// The rectangle, in screen pixels, that the HUD widget of that name covers with its children.
Rect ScreenRectOf(Game& game, std::string_view name) {
  const Ref<GameObject> object = game.Find(name);
  const Ref<UIWidget> widget = object ? object->GetComponent<UIWidget>() : nullptr;
  if (!widget || !object->activeInHierarchy()) return {};
  const Ref<Transform> root = object->transform()->root();
  const Bounds box = widget->CalculateBounds(root);
  const Ref<Camera> camera = UICamera::mainCamera();
  const Vector3 low = camera->WorldToScreenPoint(root->TransformPoint(box.min()));
  const Vector3 high = camera->WorldToScreenPoint(root->TransformPoint(box.max()));
  return Rect::MinMaxRect(std::min(low.x, high.x), std::min(low.y, high.y), std::max(low.x, high.x),
                          std::max(low.y, high.y));
}

// From the main menu, as a player does: Campaign, the first box, then the level of that name.
void OpenHarvestHollowLevel(Game& game, const std::string& level) {
  game.Tap("Campaign");
  game.WaitForScene("ChooseBox");
  game.Tap("Harvest Hollow");
  game.WaitForScene("ChooseLevel");
  game.Wait(0.5f);
  game.Tap(level);
  game.WaitForScene(level);
}

}  // namespace

// Fresh from the training, a newcomer carries the campaign's rifle on key 1, not the pistol alone. When the level's
// enemies are down the boss is announced for a moment, a red arrow that no part of the HUD covers points at it, and
// its health floats over it before it has been hit.
TEST_F(CampaignJourney, TheFirstLevelArmsANewcomerAndShowsTheWayToItsBoss) {
  const TestProfile newcomer = Newcomer().StartingIn("Blank");
  Play(newcomer, [](Game& game) {
    BeginCampaignLevel(game);
    game.WaitUntil("the player", [] { return ItemManager::sharedManager && PlayerController::Local(); });
    game.Wait(1);
    game.TapTheView();
    game.Press(KeyCode::Alpha1);
    game.Wait(0.5f);
    const Ref<ItemPrefab> inHand = ItemManager::sharedManager->get_CurrentSlot().get_Item();
    ASSERT_TRUE(inHand);
    EXPECT_EQ(inHand->weaponCategory, WeaponCategory::kPrimary) << "key 1 left " << inHand->name() << " in hand";
    // Enough rounds for the level's straw men and its boss, with a newcomer's misses: six clips in all.
    const WeaponAmmo& rounds = ItemManager::sharedManager->get_CurrentSlot();
    EXPECT_GE(rounds.clipAmmo + rounds.reserveAmmo, 6 * inHand->clipSize) << inHand->name() << " holds too few rounds";

    // The level's enemies fall as the test wills, to come to its boss.
    game.WaitUntil(
        "the boss",
        [] {
          for (const Ref<Creature>& creature : FindObjectsOfType<Creature>()) {
            if (!creature->isDead && !creature->isBoss) creature->ChangeHealth(nullptr, true, HitKind::Normal, -1000);
          }
          PlayerController::Local()->vitals->SetHealth(PlayerController::Local()->vitals->get_MaxHealth());
          return WaveSpawner::Instance->bossActive;
        },
        60);
    game.Wait(0.5f);
    EXPECT_TRUE(game.Sees("The boss is here!"));
    game.Screenshot("campaign_boss_arrives");
    Ref<Creature> boss;
    for (const Ref<Creature>& creature : FindObjectsOfType<Creature>()) {
      if (creature->isBoss) boss = creature;
    }
    ASSERT_TRUE(boss);
    game.Wait(1);
    const Ref<Transform> bar = boss->transform()->Find("HealthBar/Bar");
    ASSERT_TRUE(bar);
    EXPECT_TRUE(bar->gameObject()->activeInHierarchy()) << "the boss's health is not shown";

    const Ref<GameObject> pointer = game.Find("Pointer");
    ASSERT_TRUE(pointer);
    ASSERT_EQ(pointer->transform()->childCount(), 1) << "no arrow points at the boss";
    const Ref<Transform> arrow = pointer->transform()->GetChild(0);
    const Ref<Renderer> shape = arrow->GetComponentInChildren<Renderer>();
    ASSERT_TRUE(shape && shape->enabled());
    // Whichever way it turns, no corner of the arrow reaches under the weapon bar, the status or the hearts: with the
    // boss ahead, beside and behind the player.
    const auto expectArrowInTheClear = [&](const char* where) {
      const Bounds extent = shape->bounds();
      for (const float x : {-1.f, 1.f}) {
        for (const float y : {-1.f, 1.f}) {
          for (const float z : {-1.f, 1.f}) {
            const Vector3 corner = extent.center + Vector3::Scale(extent.extents, {x, y, z});
            const Vector3 seen = PlayerController::Local()->playerCamera->WorldToScreenPoint(corner);
            const Vector2 point(seen.x, seen.y);
            EXPECT_TRUE(seen.z > 0 && point.x > 0 && point.x < 1280 && point.y > 0 && point.y < 720) << point;
            for (const char* covering : {"Hud/Main/Slots", "Hud/Main/Status", "Hud/Main/Bars"}) {
              const Rect area = ScreenRectOf(game, covering);
              EXPECT_FALSE(area.Contains(point))
                  << covering << " covers the arrow at " << point << ", the boss " << where;
            }
          }
        }
      }
    };
    const Vector3 towards = boss->transform()->position() - Position();
    const Vector3 side(towards.z, 0, -towards.x);
    for (const auto& [where, look] :
         {std::pair{"ahead", towards}, std::pair{"beside", side}, std::pair{"behind", towards * -1.f}}) {
      TurnTowards(game, Position() + look);
      game.Step();
      expectArrowInTheClear(where);
    }
    // Looking down at the ground tilts the arrow further up the screen.
    AimAt(game, Position() - towards.normalized() * 4 + Vector3::down * 1.5f, 60);
    game.Step();
    expectArrowInTheClear("behind, the player looking down");
    game.Screenshot("campaign_boss_behind");

    game.Wait(5);
    EXPECT_FALSE(game.Sees("The boss is here!")) << "the boss's arrival is still announced";
    game.Screenshot("campaign_boss_fight");

    // Within the boss's reach a newcomer has time to fight back: ten seconds of its blows cost under three hearts. The
    // boss wanders the far end of the yard until a player comes near enough to be seen, so the newcomer walks up to it.
    const auto apart = [&] { return Vector3::Distance(boss->transform()->position(), Position()); };
    for (int leg = 0; leg < 20 && apart() >= 3.5f; ++leg)
      WalkTo(game, boss->transform()->position(), 3);
    ASSERT_LT(apart(), 3.5f) << "the newcomer never came within the boss's reach";
    // Close by and in sight, the boss needs no arrow, which would stand over his head, and his health stands under the
    // weapon bar, where the bar over his head would be covered by it.
    AimAt(game, boss->transform()->position() + Vector3::up * 1.5f);
    game.Step();
    const Ref<Renderer> closeArrow = pointer->transform()->childCount() == 1
                                         ? pointer->transform()->GetChild(0)->GetComponentInChildren<Renderer>()
                                         : nullptr;
    EXPECT_FALSE(closeArrow && closeArrow->enabled()) << "the arrow stands over the boss close by";
    ASSERT_TRUE(bar->gameObject()->activeInHierarchy()) << "the boss's health is not shown close by";
    const Rect slots = ScreenRectOf(game, "Hud/Main/Slots");
    for (const float end : {-0.62f, 0.62f}) {
      const Vector3 seen =
          PlayerController::Local()->playerCamera->WorldToScreenPoint(bar->TransformPoint({end, 0.09f, 0}));
      EXPECT_TRUE(seen.z > 0 && seen.y > 0 && seen.y < slots.y)
          << "the boss's health at " << seen.y << " under the weapon bar, whose foot is at " << slots.y;
    }
    game.Screenshot("campaign_boss_close");
    // Closer still, the boss's health keeps to a part of the view's width under the weapon bar.
    for (int leg = 0; leg < 10 && apart() >= 2.2f; ++leg)
      WalkTo(game, boss->transform()->position(), 1.8f);
    TurnTowards(game, boss->transform()->position() + Vector3::up * 0.6f);
    game.Step();
    game.Step();
    ASSERT_TRUE(bar->gameObject()->activeInHierarchy()) << "the boss's health is not shown face on";
    {
      const Ref<Camera> view = PlayerController::Local()->playerCamera;
      const Vector3 left = view->WorldToScreenPoint(bar->TransformPoint({-0.62f, 0, 0}));
      const Vector3 right = view->WorldToScreenPoint(bar->TransformPoint({0.62f, 0, 0}));
      const float width = static_cast<float>(view->pixelWidth());
      EXPECT_TRUE(left.z > 0 && left.x > 0 && right.x < width && right.x - left.x < width * 0.4f)
          << "the boss's health spans " << left.x << " to " << right.x << " of " << width << " pixels, the boss "
          << apart() << " m off; the bar " << Vector3::Distance(view->transform()->position(), bar->position())
          << " m from the eye, scaled " << bar->lossyScale().x << " local " << bar->localScale().x;
    }
    // Nothing of the boss stands between the eye and his health.
    {
      const Vector3 eye = PlayerController::Local()->playerCamera->transform()->position();
      const Vector3 towards = bar->position() - eye;
      const Ref<Transform> self = PlayerController::Local()->myTransform->root();
      for (const RaycastHit& hit :
           Physics::RaycastAll(Ray(eye, towards.normalized()), towards.magnitude(), Physics::DefaultRaycastLayers,
                               QueryTriggerInteraction::Ignore)) {
        if (hit.collider->transform()->root() == self) continue;
        ADD_FAILURE() << "the boss's health lies behind " << hit.collider->gameObject()->Path() << ", " << hit.distance
                      << " m off of " << towards.magnitude();
        break;
      }
    }
    game.Screenshot("campaign_boss_face_on");
    const float before = PlayerController::Local()->vitals->get_Health();
    game.Wait(10);
    EXPECT_GT(PlayerController::Local()->vitals->get_Health(), before - 3)
        << "the boss took " << before - PlayerController::Local()->vitals->get_Health();

    // The fallen boss leaves its weapon, and the arrow leads there in the colour of a pickup, not in the boss's red.
    // Stepped back from it first, so that what it leaves is not picked up at once.
    const Vector3 away = Position() - boss->transform()->position();
    PlayerController::Local()->myTransform->set_position(Position() + Vector3(away.x, 0, away.z).normalized() * 6);
    game.Wait(0.2f);
    boss->ChangeHealth(PlayerController::Local()->myTransform, true, HitKind::Normal, -100000);
    game.Wait(0.5f);
    ASSERT_TRUE(FindObjectOfType<LevelLoot>()) << "the boss left nothing";
    ASSERT_EQ(pointer->transform()->childCount(), 1) << "no arrow leads to what the boss left";
    const Ref<Renderer> leading = pointer->transform()->GetChild(0)->GetComponentInChildren<Renderer>();
    ASSERT_TRUE(leading);
    EXPECT_EQ(leading->material()->mainTexture, Resources::Load<Texture>("effects/arrow_green"));
    game.Screenshot("campaign_boss_weapon");
  });
}

// With a keyboard and mouse the on-screen sticks and buttons stay out of sight from a level's first frame, before the
// view is clicked and after a pause has freed the mouse; a finger on the screen brings them back.
TEST_F(CampaignJourney, AtALevelsStartTheTouchControlsStayOutOfSightForTheKeys) {
  const TestProfile newcomer = Newcomer().StartingIn("Blank");
  Play(newcomer, [](Game& game) {
    BeginCampaignLevel(game);
    game.WaitUntil("the player", [] { return ItemManager::sharedManager && PlayerController::Local(); });
    game.Wait(1);
    const auto seen = [&](const char* control) {
      const Ref<GameObject> shown = game.Find(control);
      return shown && shown->activeInHierarchy() && shown->GetComponent<UIWidget>()->alpha() > 0.01f;
    };
    const std::array controls = {"RightCorner/Fire", "RightCorner/Jump", "RightCorner/Reload", "LeftCorner/Joystick",
                                 "Main/Carousel"};
    const auto expectOutOfSight = [&](const char* when) {
      for (const char* control : controls)
        EXPECT_FALSE(seen(control)) << control << " is drawn " << when;
    };
    ASSERT_FALSE(Cursor::IsCaptured());
    expectOutOfSight("before the view is clicked");
    // In their place a line says what to do with the mouse, before the first click and after a pause.
    constexpr char kClick[] = "Click the view, then move the mouse to look around";
    EXPECT_TRUE(game.Sees(kClick)) << "nothing says to click the view";
    game.Screenshot("campaign_start_before_the_click");
    game.TapTheView();
    ASSERT_TRUE(Cursor::IsCaptured());
    game.Back();
    game.WaitToSee("Paused");
    game.Tap("Resume");
    game.Wait(0.5f);
    ASSERT_FALSE(Cursor::IsCaptured());
    expectOutOfSight("after a pause");
    EXPECT_TRUE(game.Sees(kClick)) << "nothing says to click the view after a pause";
    game.Screenshot("campaign_resumed_before_the_click");
    Game::TouchDown(1, Game::OpenViewPoint());
    game.Step();
    InputFeed::TouchUp(1);
    game.Wait(0.5f);
    EXPECT_TRUE(seen("RightCorner/Fire") && seen("LeftCorner/Joystick")) << "a finger does not bring the controls back";
  });
}

// The ground's map keeps a walker's breadth clear all round each post of the levels, a lamp's, a flag's or a
// gantry's, so that the creatures that follow it do not run into one. Where the map leaves ground closer, they do.
TEST_F(CampaignJourney, TheGroundKeepsAWalkersBreadthClearOfEveryPost) {
  constexpr float kBreadth = 0.4f;  // Of the ground's walker.
  constexpr float kLeeway = 0.01f;  // The step by which the search walks out.
  // The campaign's posts, and the gantry's legs on the quay, the rail yard and the foundry.
  for (const auto& [scene, arena] :
       {std::pair("RailYard", false), std::pair("VillageSquare", false), std::pair("Graveyard", false),
        std::pair("Docks", false), std::pair("ArenaFoundry", true)}) {
    SCOPED_TRACE(scene);
    Play(TrainedProfile().StartingIn("Blank"), [scene, arena](Game& game) {
      if (arena) {
        BeginArena(game, scene);
      } else {
        BeginCampaignLevel(game, scene);
      }
      game.Wait(1);
      int posts = 0;
      for (const Ref<Collider>& post : FindObjectsOfType<Collider>()) {
        if (!post->isActiveAndEnabled() || post->isTrigger || post->attachedRigidbody()) continue;
        const Bounds box = post->bounds();
        if (box.size().x > 0.6f || box.size().z > 0.6f || box.size().y < 2) continue;
        if (post->GetComponentInParent<NavMeshAgent>() || post->GetComponentInParent<CharacterController>()) continue;
        ++posts;
        const Vector3 foot(box.center.x, box.min().y + 0.03f, box.center.z);
        for (int degrees = 0; degrees < 360; degrees += 10) {
          const Vector3 way = Quaternion::Euler(0, static_cast<float>(degrees), 0) * Vector3::forward;
          // Out from the post's axis to just inside the breadth from its side.
          Vector3 near = foot;
          while (Vector3::Distance(post->ClosestPoint(near + Vector3::up), near + Vector3::up) < kBreadth - kLeeway)
            near += way * 0.01f;
          NavMeshHit hit;
          EXPECT_FALSE(NavMesh::SamplePosition(near, hit, 0.03f))
              << post->gameObject()->name() << " at " << foot << ": ground " << kBreadth - kLeeway
              << " m from its side at " << degrees << " degrees";
        }
      }
      EXPECT_GT(posts, 0) << "no post stands in the level";
    });
  }
}

// A weapon fired dry with nothing in reserve: a line under the crosshair names the key of a carried weapon that can
// fight on, in the player's own keys, or the weapon bar on a touch screen; that key brings it out and the line goes.
TEST_F(CampaignJourney, AnEmptyWeaponSaysWhichKeyBringsOutAnother) {
  const TestProfile newcomer = Newcomer().StartingIn("Blank");
  Play(newcomer, [](Game& game) {
    game.FailOnLayoutFaults(true);
    BeginCampaignLevel(game);
    game.WaitUntil("the player", [] { return ItemManager::sharedManager && PlayerController::Local(); });
    game.Wait(1);
    const auto fireDry = [&] {
      WeaponAmmo& ammo = ItemManager::sharedManager->get_CurrentSlot();
      ammo.set_ClipAmmo(1);
      ammo.set_ReserveAmmo(0);
      TouchControlRoot::touchControls->fireRequested = true;
      game.WaitUntil("the last round", [&] { return ammo.get_ClipAmmo() == 0; }, 5);
      TouchControlRoot::touchControls->fireRequested = false;
      // Nothing is left to reload: the line names another weapon, and no "RELOAD" calls for what cannot happen.
      for (int frame = 0; frame < 20; ++frame) {
        game.Step();
        const Ref<GameObject> reload = game.Find("Main/ReloadHint");
        ASSERT_FALSE(reload && reload->activeInHierarchy()) << "a reload is asked for at 0 / 0";
      }
    };
    // By touch first: the hint shows the slot to tap.
    Game::TouchDown(1, Game::OpenViewPoint());
    game.Step();
    InputFeed::TouchUp(1);
    game.Step();
    fireDry();
    EXPECT_TRUE(game.Sees("Out of ammunition: tap the")) << fmt::format("{}", fmt::join(game.ScreenTexts(), " | "));
    game.LookAtScreen("empty by touch");
    // With the mouse taken: the key.
    game.TapTheView();
    ASSERT_TRUE(Cursor::IsCaptured());
    game.Press(KeyCode::Alpha1);
    game.Wait(0.5f);
    fireDry();
    const Ref<ItemPrefab> backup =
        ItemManager::sharedManager->weaponSlots.at(EmptyWeaponHint::OfferedSlot())->get_Item();
    ASSERT_TRUE(backup);
    const std::string line =
        fmt::format("Out of ammunition: press {} for the {}", backup->weaponCategory, backup->GetLocalizedName());
    EXPECT_TRUE(game.Sees(line)) << fmt::format("{}", fmt::join(game.ScreenTexts(), " | "));
    game.LookAtScreen("empty with the keys");
    game.Press(static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + backup->weaponCategory - 1));
    game.Wait(0.5f);
    EXPECT_EQ(ItemManager::sharedManager->get_CurrentSlot().get_Item(), backup);
    EXPECT_FALSE(game.Sees("Out of ammunition"));

    // With a sniper rifle carried that still has rounds, the empty guns send the player to it, not to the knife, whose
    // key comes first; once it is empty too, the knife.
    ItemManager& items = *ItemManager::sharedManager;
    items.LendWeapon(ItemResources::FindItemPrefabByTag("longshot"));
    game.Wait(0.5f);
    const auto carried = [&](int category) {
      for (const ItemManager::Entry& slot : items.weaponSlots) {
        if (slot && slot->get_Item() && slot->get_Item()->weaponCategory == category) return slot;
      }
      return ItemManager::Entry{};
    };
    const ItemManager::Entry sniper = carried(WeaponCategory::kSniper);
    ASSERT_TRUE(sniper) << "no sniper rifle carried";
    ASSERT_TRUE(carried(WeaponCategory::kMelee)) << "no knife carried";
    for (const ItemManager::Entry& slot : items.weaponSlots) {
      if (!slot || slot == sniper || !slot->get_Item() || slot->get_Item()->weaponCategory == WeaponCategory::kMelee)
        continue;
      slot->set_ClipAmmo(0);
      slot->set_ReserveAmmo(0);
    }
    game.Press(KeyCode::Alpha1);
    game.Wait(0.5f);
    const std::string sniperLine =
        fmt::format("Out of ammunition: press 5 for the {}", sniper->get_Item()->GetLocalizedName());
    EXPECT_TRUE(game.Sees(sniperLine)) << fmt::format("{}", fmt::join(game.ScreenTexts(), " | "));
    game.LookAtScreen("empty with a sniper rifle carried");
    sniper->set_ClipAmmo(0);
    sniper->set_ReserveAmmo(0);
    game.Wait(0.3f);
    const std::string knifeLine = fmt::format("Out of ammunition: press 3 for the {}",
                                              carried(WeaponCategory::kMelee)->get_Item()->GetLocalizedName());
    EXPECT_TRUE(game.Sees(knifeLine)) << fmt::format("{}", fmt::join(game.ScreenTexts(), " | "));
  });
}

// Fresh from the training, at the difficulty that a newcomer never chose, the first level is won by the second play at
// the latest, with the loadout that the armoury gave, by a player who only walks, turns to the nearest enemy and fires.
TEST_F(CampaignJourney, ANewcomerWinsTheFirstLevelByTheSecondPlay) {
  const TestProfile newcomer = Newcomer();
  Play(newcomer, [](Game& game) {
    game.WaitForScene("MainMenu");
    game.WaitUntil("the menu", [] {
      return MainMenuController::instance && !MainMenuController::startupBusy &&
             !MainMenuController::instance->IsStartupCoverShown();
    });
    game.Wait(0.5f);
    EXPECT_EQ(OfflinePlay::EnemyStrengthChoice, 1) << "a newcomer plays the campaign at its hardest";
    OpenHarvestHollowLevel(game, "Farmyard");
    // Seen from the start, the enemies come from the far end of the yard, down the open path.
    const Vector3 start = MarkerAt(game, "PlayerStart");
    for (const Ref<GameObject>& zone : GameObject::FindGameObjectsWithTag(WaveSpawner::kZoneTag)) {
      const Vector3 apart = zone->transform()->position() - start;
      EXPECT_GT(apart.z, 25.0f) << zone->name() << " lies beside the player's start";
      EXPECT_LT(std::abs(apart.x), apart.z / 4) << zone->name() << " lies off the way ahead";
    }
    const int play = WinLevelAsANewcomer(game, 2);
    game.Screenshot("campaign_newcomer_won");
    EXPECT_LE(play, 2);
    // Before the first level-up the share panel has no sign-in of its own: it says where to sign in, and offers no
    // gift that nothing on it could take.
    EXPECT_TRUE(game.Sees("Sign in from the main menu to share"));
    EXPECT_FALSE(game.Sees("Sign in for 10 gems"));
    // With nothing on it to tap, it stands back behind the rewards with the rest of the dimmed screen.
    const Ref<GameObject> share = game.Find("RewardScreen/Share/Background");
    ASSERT_TRUE(share);
    EXPECT_LE(share->GetComponent<UIWidget>()->finalAlpha(), 0.5f)
        << "the share panel stands bright beside the rewards";
  });
}

// The second level, as a newcomer comes to it with the first one won: no enemy comes from beside the start, where it
// would strike before he saw it, and a player who only walks, turns to the nearest enemy and fires wins it by the
// third play.
TEST_F(CampaignJourney, ANewcomerWinsTheSecondLevelByTheThirdPlay) {
  const TestProfile newcomer = Newcomer().Prepared([] {
    SavedStatsTable::table()["HarvestHollow"] = {{"Farmyard", 1}};
    SavedStatsTable::Save();
  });
  Play(newcomer, [](Game& game) {
    AwaitMenu(game);
    OpenHarvestHollowLevel(game, "Orchard");
    const Vector3 start = MarkerAt(game, "PlayerStart");
    for (const Ref<GameObject>& zone : GameObject::FindGameObjectsWithTag(WaveSpawner::kZoneTag)) {
      const Vector3 apart = zone->transform()->position() - start;
      EXPECT_GT(apart.z, 25.0f) << zone->name() << " lies beside the player's start";
    }
    const int play = WinLevelAsANewcomer(game, 3);
    game.Screenshot("campaign_newcomer_won_orchard");
    EXPECT_LE(play, 3);
  });
}

// The second level as it comes after the level that the first one brings, which ends the training: its fifteen kills
// and all of its kinds, the low crawler among them, are won by a player who only walks, turns to the nearest enemy and
// fires.
TEST_F(CampaignJourney, ANewcomerPastTheTrainingWinsTheWholeSecondLevel) {
  const TestProfile newcomer = TrainedProfile().Prepared([] {
    PlayerPrefs::SetInt(NicknamePrompt::kConfirmedKey, 1);
    SavedStatsTable::table()["HarvestHollow"] = {{"Farmyard", 3}};
    SavedStatsTable::Save();
  });
  Play(newcomer, [](Game& game) {
    AwaitMenu(game);
    OpenHarvestHollowLevel(game, "Orchard");
    const int play = WinLevelAsANewcomer(game, 3);
    game.Screenshot("campaign_trained_newcomer_won_orchard");
    EXPECT_LE(play, 3);
  });
}

// The third level's boss flies, and its prize lands on the ground where he fell: a newcomer who has won the two
// levels before it, with the loadout that the armoury gave him, takes the prize and so wins the level by the third
// play.
TEST_F(CampaignJourney, ANewcomerTakesTheFlyingBosssPrizeAndWinsTheThirdLevel) {
  const TestProfile newcomer = Newcomer().Prepared([] {
    SavedStatsTable::table()["HarvestHollow"] = {{"Farmyard", 1}, {"Orchard", 1}};
    SavedStatsTable::Save();
  });
  Play(newcomer, [](Game& game) {
    AwaitMenu(game);
    OpenHarvestHollowLevel(game, "Graveyard");
    const int play = WinLevelAsANewcomer(game, 3);
    game.Screenshot("campaign_newcomer_won_graveyard");
    EXPECT_LE(play, 3);
    EXPECT_TRUE(inventory::Contains(LoadoutTexts::GetCollectedItems(), LevelItemTable::tagByScene().at("Graveyard")))
        << "the boss's prize was not taken";
  });
}

namespace {

// The sprites painted into the interface's sheet and the icons drawn by the start of the level's first frame, which
// builds the player and so his HUD: kept while `watchingForThePlayer`.
bool watchingForThePlayer = false;
int spritesBeforeThePlayer = 0;
int iconsBeforeThePlayer = 0;
const FrameHook kBeforeThePlayer(
    FramePhase::Input,
    [] {
      if (watchingForThePlayer && !PlayerController::Local()) {
        spritesBeforeThePlayer = UISheet::Shared().spritesPainted();
        iconsBeforeThePlayer = art::IconsDrawn();
      }
    },
    INT_MIN);

// The draws with a mix of state new to the run made before the picture of the frame that first has the player: the
// level's first frame's warm-up and whatever else it drew offscreen. The frame's statistics start again with each
// picture, so the count left after one picture is taken away from the count before the next.
int newStatesAfterThePicture = 0;
int newStatesBeforeThePlayersPicture = -1;
const FrameHook kAfterThePicture(
    FramePhase::Flush, [] { newStatesAfterThePicture = Display::statistics().newDrawStates; }, INT_MAX);
const FrameHook kBeforeThePlayersPicture(
    FramePhase::Layout,
    [] {
      if (watchingForThePlayer && PlayerController::Local() && newStatesBeforeThePlayersPicture < 0) {
        newStatesBeforeThePlayersPicture = Display::statistics().newDrawStates - newStatesAfterThePicture;
      }
    },
    INT_MAX);

}  // namespace

// A level opened from its box builds the player and his HUD in its first frame; the HUD's pictures were drawn and its
// sprites painted into the interface's sheet behind the loading screen, so that frame and the next draw no picture and
// paint only the three sprites that the level's own state switches parts of the HUD to (the locked slot's grey, the
// rifle's crosshair ring and a consumable's price in coins): each would cost milliseconds there. The renderer's code
// for the level's and the HUD's shaders was made there too, so the first frame's warm-up draws nothing new.
TEST_F(CampaignJourney, ALevelsFirstFramesFindTheHudsPicturesAndTheRenderersCodeMadeBehindTheLoadingScreen) {
  Play(TrainedProfile().Drawn(), [](Game& game) {
    game.WaitForScene("MainMenu");
    watchingForThePlayer = true;
    newStatesBeforeThePlayersPicture = -1;
    OpenHarvestHollowLevel(game, "Farmyard");
    game.WaitUntil("the player", [] { return static_cast<bool>(PlayerController::Local()); });
    game.Step();
    watchingForThePlayer = false;
    game.WaitUntil("the HUD", [] { return static_cast<bool>(PlayerController::Local()->hud); });
    game.Step();
    game.Step();
    EXPECT_EQ(art::IconsDrawn() - iconsBeforeThePlayer, 0) << "icons were drawn in the level's first frames";
    EXPECT_LE(UISheet::Shared().spritesPainted() - spritesBeforeThePlayer, 3)
        << "sprites of the HUD were painted in the level's first frames";
    EXPECT_EQ(newStatesBeforeThePlayersPicture, 0)
        << "the level's first frame drew mixes of state new to the renderer before its picture";
    game.Screenshot("campaign_first_frames");
  });
}

// Fresh from the training, before the armoury's guided first visit, the level map offers no way into an armoury
// whose visit could not be finished there; once the visit is done, its weapon button opens the armoury and leads back.
TEST_F(CampaignJourney, TheLevelMapOpensTheArmouryOnlyOnceItsFirstVisitIsDone) {
  for (const TrainingStep step : {TrainingStep::ArmouryVisit, TrainingStep::FirstMatches}) {
    SCOPED_TRACE(EnumName(step));
    const TestProfile newcomer = FreshProfile().StartingIn("ChooseBox").Prepared([step] {
      Storage::SetInt(TrainingState::kStepKey, static_cast<int>(step));
      PlayerPrefs::SetInt(NicknamePrompt::kConfirmedKey, 1);
    });
    Play(newcomer, [step](Game& game) {
      game.WaitForScene("ChooseBox");
      game.Wait(0.5f);
      game.Tap("Harvest Hollow");
      game.WaitForScene("ChooseLevel");
      game.Wait(0.5f);
      if (step == TrainingStep::ArmouryVisit) {
        EXPECT_FALSE(game.CanTap("Content/Armoury"));
        return;
      }
      game.Tap("Content/Armoury");
      game.WaitUntil("the armoury", [] { return ArmouryVisibility::IsLobbyShown(); });
      game.Wait(0.5f);
      game.LookAtScreen("the armoury from the level map");
      game.Back();
      game.WaitUntil("the level map again", [&] { return game.CanTap("Farmyard"); }, 5);
    });
  }
}

// A player who falls drops a bonus while there are enemies left to fight, and nothing once the last has fallen.
TEST_F(CampaignJourney, AFallDropsABonusOnlyWhileTheLevelFightsOn) {
  Play(TrainedProfile().StartingIn("Blank"), [](Game& game) {
    BeginCampaignLevel(game);
    game.WaitUntil("the bonuses", [] { return NetworkSpawner::instance && WaveSpawner::Instance; });
    const auto inUse = [] {
      return std::ranges::count_if(NetworkSpawner::instance->get_Items(), &PooledBonusPickup::inUse);
    };
    const auto before = inUse();
    NetworkSpawner::instance->RequestBonusAt(PlayerController::Local()->myTransform->position() + Vector3::forward * 2);
    EXPECT_EQ(inUse(), before + 1);
    WaveSpawner::Instance->killCount = SceneKillGoals::GetActiveSceneValue();
    NetworkSpawner::instance->RequestBonusAt(PlayerController::Local()->myTransform->position() + Vector3::forward * 2);
    EXPECT_EQ(inUse(), before + 1);
  });
}

// The menu's level bar leaves with the menu: the campaign's screens keep their back button clear, and the level's
// health is not covered.
TEST_F(CampaignJourney, TheLevelBarStaysInTheMenu) {
  Play(TrainedProfile(), [](Game& game) {
    game.WaitForScene("MainMenu");
    game.WaitUntil("the level bar", [] { return ExperienceController::Instance->IsLevelBarShown(); }, 5);
    game.Tap("Campaign");
    game.WaitForScene("ChooseBox");
    game.Wait(0.5f);
    EXPECT_FALSE(ExperienceController::Instance->IsLevelBarShown());
    EXPECT_TRUE(game.CanTap("Back"));
    game.Tap("Harvest Hollow");
    game.WaitForScene("ChooseLevel");
    game.Wait(1.5f);
    EXPECT_FALSE(ExperienceController::Instance->IsLevelBarShown());
    game.Tap("Farmyard");
    game.WaitForScene("Farmyard");
    game.WaitUntil("the player", [] { return static_cast<bool>(PlayerController::Local()); });
    game.Wait(1);
    game.Screenshot("campaign_level_without_level_bar");
    EXPECT_FALSE(ExperienceController::Instance->IsLevelBarShown());
  });
}

TEST_F(CampaignJourney, ALevelIsWonWithStarsAndOpensTheNext) {
  // The easiest of the three difficulties, as chosen in the settings.
  const TestProfile profile = TrainedProfile()
                                  .Prepared([] { PlayerPrefs::SetInt(PreferenceKeys::get_DifficultyPrefKey(), 0); })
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
    game.WaitUntil("the player", [] { return static_cast<bool>(PlayerController::Local()); });
    game.Wait(1);
    game.TapTheView();
    game.Screenshot("campaign_level_farmyard");
    const Ref<LevelExitGate> gate = FindObjectOfType<LevelExitGate>();
    ASSERT_TRUE(gate && gate->get_Gate());
    const Ref<GameObject> exit = gate->get_Gate();
    EXPECT_FALSE(exit->activeInHierarchy()) << "the exit is open before the boss has fallen";
    FightUntil(
        game, [&] { return !exit || exit->activeInHierarchy() || PlayerController::Local()->get_IsDead(); }, 240);
    ASSERT_TRUE(exit->activeInHierarchy())
        << "the boss did not fall, kills " << WaveSpawner::Instance->GetProtectedCounter() << " of "
        << WaveSpawner::GetKillGoal() << " enemies " << MatchSceneInitializer::creatureObjects.size() << " health "
        << PlayerController::Local()->vitals->get_Health();
    game.Step();
    EXPECT_TRUE(game.Sees("The way out is open: find the exit!"));
    game.Screenshot("campaign_level_farmyard_exit");
    WalkTo(game, exit->transform()->position(), 1);
    game.WaitForScene("Results");
    game.Wait(0.5f);
    game.Screenshot("campaign_level_farmyard_results");
    // At the easiest difficulty a first win pays one coin; the panel shows only what was earned.
    EXPECT_TRUE(game.Sees("+1 coin"));
    EXPECT_FALSE(game.Sees("+1 coins"));
    EXPECT_FALSE(game.Sees("+0 gems"));
    EXPECT_FALSE(game.Sees("+0 XP"));
    const int coins = game.Coins();
    game.Tap("Continue");
    game.Wait(3);
    game.LookAtScreen("campaign_level_farmyard_stars");
    const int stars = SavedStatsTable::table().at("HarvestHollow").at("Farmyard");
    EXPECT_GE(stars, 1);
    // The clock's line says how long the win took and what it was against: ten kills give the yard three minutes.
    const int took = static_cast<int>(CampaignLevelState::levelSeconds);
    EXPECT_GT(took, 0);
    EXPECT_EQ(CampaignLevelState::inTimeStar, took < 180) << "the third star does not follow the clock";
    const std::string time = fmt::format("{}:{:02}", took / 60, took % 60);
    EXPECT_TRUE(game.Sees(CampaignLevelState::inTimeStar ? fmt::format("Beaten against the clock: {} of 3:00", time)
                                                         : fmt::format("Against the clock: {}, over its 3:00", time)))
        << "the clock's line gives no time: " << fmt::format("{}", fmt::join(game.ScreenTexts(), " | "));
    EXPECT_EQ(coins, game.Coins());
    game.Tap("Levels");
    game.WaitForScene("ChooseLevel");
    game.Wait(0.5f);
    game.Screenshot("campaign_levels_after_win");
    EXPECT_TRUE(Overlapping(game, {"Content/PlayNext", "HarvestHollowLevels/Level8"}).empty());
    EXPECT_TRUE(game.Sees(fmt::format("{} / 27", stars)));
    game.Tap("Orchard");
    game.WaitForScene("Orchard");
  });
}

// A defeat stores nothing and cannot be skipped: the next level stays shut, and the one lost can be played again.
// It is played on a 4:3 screen, where the title must still clear the level bar.
TEST_F(CampaignJourney, ADefeatCanBeRetriedButNotSkipped) {
  const TestProfile profile = TrainedProfile()
                                  .Prepared([] { PlayerPrefs::SetInt(PreferenceKeys::get_DifficultyPrefKey(), 2); })
                                  .StartingIn("ChooseBox")
                                  .WithScreen(960, 720);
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
    game.Screenshot("campaign_defeat_4x3");
    EXPECT_FALSE(game.CanTap("Next"));
    {
      const std::vector<std::string> overlaps =
          Overlapping(game, {"Campaign/Title", "Failure/Banner", "Failure/Best", "LevelBar"});
      EXPECT_TRUE(overlaps.empty()) << fmt::format("{}", fmt::join(overlaps, ", "));
    }
    // Never won, the level has no stars to show yet.
    EXPECT_TRUE(game.Sees("Win this level to earn its stars"));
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
    // At 4:3 too, the button that plays the next level leaves the last level's name in sight, and the title the star
    // count.
    {
      const std::vector<std::string> overlaps =
          Overlapping(game, {"Content/PlayNext", "HarvestHollowLevels/Level8", "Tabs/HarvestHollow", "Content/Total"});
      EXPECT_TRUE(overlaps.empty()) << fmt::format("{}", fmt::join(overlaps, ", "));
    }
    EXPECT_TRUE(game.Sees("0 / 27"));
    EXPECT_FALSE(game.CanTap("Orchard")) << "the level after a defeat can be played";
    EXPECT_TRUE(game.CanTap("Farmyard"));
    game.Tap("Play next");
    game.WaitForScene("Farmyard");
  });
}

// Stars open the boxes in turn; each box lays out its levels in its own way.
TEST_F(CampaignJourney, StarsOpenTheBoxesAndEachHasItsOwnLayout) {
  const TestProfile profile = EveryBoxOpen();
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

// A level lost after it was won shows the stars it was won with, under the defeat.
TEST_F(CampaignJourney, ADefeatShowsTheStarsTheLevelWasWonWith) {
  const TestProfile profile = TrainedProfile()
                                  .Prepared([] {
                                    SavedStatsTable::table()["HarvestHollow"]["Farmyard"] = 2;
                                    SavedStatsTable::Save();
                                    CampaignLevelState::currentLevelName = "Farmyard";
                                    CampaignLevelState::currentBoxName = "HarvestHollow";
                                    MatchType::Current().IsMultiplayer = false;
                                    ScreenController::SetStaticState(ScreenController::kPlayerDied);
                                  })
                                  .StartingIn("Results");
  Play(profile, [](Game& game) {
    game.WaitForScene("Results");
    game.WaitToSee("Defeated!");
    EXPECT_TRUE(game.Sees("Your best on this level"));
    std::vector<std::string> stars;
    for (const char* star : {"Best/Star0", "Best/Star1", "Best/Star2"})
      stars.push_back(game.Find(star)->GetComponent<UISprite>()->spriteName());
    EXPECT_EQ(stars, (std::vector<std::string>{"star", "star", "star_empty"}));
    EXPECT_EQ(SavedStatsTable::table().at("HarvestHollow").at("Farmyard"), 2) << "a defeat keeps the best";
    game.Wait(0.5f);
    game.Screenshot("campaign_defeat_after_a_win");
  });
}

// A first win pays experience for three stars, which the menu's level bar shows on return; a win with fewer says
// on its rewards what would have paid it.
TEST_F(CampaignJourney, AWinsExperienceShowsOnItsRewardsAndInTheMenu) {
  for (const bool threeStars : {false, true}) {
    const TestProfile profile =
        FreshProfile()
            .Prepared([threeStars] {
              Storage::SetInt(TrainingState::kStepKey, static_cast<int>(TrainingStep::FirstMatches));
              PlayerPrefs::SetInt(NicknamePrompt::kConfirmedKey, 1);
              PlayerPrefs::SetInt(PreferenceKeys::get_DifficultyPrefKey(), 2);
              CampaignLevelState::currentLevelName = "Farmyard";
              CampaignLevelState::currentBoxName = "HarvestHollow";
              CampaignLevelState::noDamageStar = true;
              CampaignLevelState::inTimeStar = threeStars;
              MatchType::Current().IsMultiplayer = false;
            })
            .StartingIn("Results");
    Play(profile, [threeStars](Game& game) {
      game.FailOnLayoutFaults(true);
      game.WaitForScene("Results");
      game.WaitToSee("Your stars have earned you");
      game.Wait(1);
      game.LookAtScreen(threeStars ? "three stars' rewards" : "two stars' rewards");
      const int experience = PlayerExperience::Instance->get_Experience();
      if (threeStars) {
        EXPECT_TRUE(game.Sees("+5 XP"));
        EXPECT_EQ(experience, 5);
        EXPECT_FALSE(game.Sees("Win a level with three stars for 5 XP"));
      } else {
        EXPECT_FALSE(game.Sees("+5 XP"));
        EXPECT_EQ(experience, 0);
        EXPECT_TRUE(game.Sees("Win a level with three stars for 5 XP")) << "a win that paid no experience says nothing";
      }
      game.Tap("Continue");
      game.Tap("Menu");
      AwaitMenu(game);
      EXPECT_TRUE(game.Sees(fmt::format("XP {} / 15", experience)));
      game.LookAtScreen("the menu after the win");
    });
  }
}

// A thrower's shots wait out of play until they are thrown. Its pool keeps them at the world's origin, which in the
// orchard lies on the path before the bridge: none may stand there, seen and solid, in the player's way and his shots'.
TEST_F(CampaignJourney, AThrowersShotsWaitOutOfPlayUntilThrown) {
  Play(TrainedProfile().StartingIn("Orchard"), [](Game& game) {
    game.WaitForScene("Orchard");
    game.WaitUntil("a thrower", [] { return !FindObjectsOfType<ThrowingCreature>().empty(); }, 90);
    game.Wait(0.5f);
    int waiting = 0;
    for (const Ref<PooledProjectile>& shot : FindObjectsOfType<PooledProjectile>(true)) {
      if (shot->get_IsFlying()) continue;
      ++waiting;
      const Ref<GameObject> object = shot->gameObject();
      const Ref<Collider> collider = shot->GetComponent<Collider>();
      bool shown = false;
      for (const Ref<Transform>& child : shot->transform()->children())
        shown = shown || child->gameObject()->activeInHierarchy();
      EXPECT_FALSE(object->activeInHierarchy() && ((collider && collider->enabled()) || shown))
          << object->name() << " waits in the level at " << shot->transform()->position().x << ", "
          << shot->transform()->position().y << ", " << shot->transform()->position().z;
    }
    EXPECT_GT(waiting, 0);
  });
}

// A win that took longer than its level's clock keeps the third star back, and the clock's line says by how much:
// the yard's ten kills give it three minutes.
TEST_F(CampaignJourney, AWinOverTheClockKeepsTheThirdStarBackAndSaysItsTime) {
  const TestProfile profile = TrainedProfile()
                                  .Prepared([] {
                                    SavedStatsTable::table()["HarvestHollow"] = {};
                                    SavedStatsTable::Save();
                                    CampaignLevelState::currentLevelName = "Farmyard";
                                    CampaignLevelState::currentBoxName = "HarvestHollow";
                                    CampaignLevelState::noDamageStar = true;
                                    CampaignLevelState::inTimeStar = false;
                                    CampaignLevelState::levelSeconds = 200.6f;
                                    MatchType::Current().IsMultiplayer = false;
                                  })
                                  .StartingIn("Results");
  Play(profile, [](Game& game) {
    game.WaitForScene("Results");
    game.WaitUntil("the rewards", [&] { return game.CanTap("Continue"); });
    game.Tap("Continue");
    game.WaitUntil("the results' buttons", [&] { return game.CanTap("Levels"); });
    game.Wait(2);
    game.LookAtScreen("campaign_level_over_the_clock");
    EXPECT_TRUE(game.Sees("Against the clock: 3:20, over its 3:00"))
        << "the clock's line: " << fmt::format("{}", fmt::join(game.ScreenTexts(), " | "));
    EXPECT_FALSE(game.Sees("Beaten against the clock"));
    EXPECT_EQ(SavedStatsTable::table().at("HarvestHollow").at("Farmyard"), 2);
  });
}

// A player about to see the results of the first box's last level, every other level of it won with three stars.
TestProfile BoxAllButWonProfile() {
  return TrainedProfile()
      .WithCoins(0)
      .WithGems(0)
      .Prepared([] {
        for (const CampaignLevel& level : CampaignBoxes::FindBox("HarvestHollow")->levels) {
          if (level.name != "Manor") SavedStatsTable::table()["HarvestHollow"][level.name] = 3;
        }
        SavedStatsTable::Save();
        CampaignLevelState::currentLevelName = "Manor";
        CampaignLevelState::currentBoxName = "HarvestHollow";
        MatchType::Current().IsMultiplayer = false;
        // Won at the hardest difficulty.
        PlayerPrefs::SetInt(PreferenceKeys::get_DifficultyPrefKey(), 2);
      })
      .StartingIn("Results");
}

// The last level of a box, won for the first time, pays the box's bonus; three stars everywhere bring an offer to
// share.
TEST_F(CampaignJourney, FinishingABoxPaysItsBonusAndOffersToShare) {
  const TestProfile profile = BoxAllButWonProfile();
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
    // The rewards come with a window to post about them, or to sign in for a gift, and say what premium would do.
    EXPECT_TRUE(game.Sees("Sign in for 10 gems"));
    EXPECT_EQ(game.Find("RewardScreen/Share/Background")->GetComponent<UIWidget>()->finalAlpha(), 1)
        << "the share panel's sign-ins stand back";
    EXPECT_TRUE(game.Sees("Premium doubles level rewards"));
    EXPECT_FALSE(game.Sees("Premium doubled these rewards"));
    game.Tap("Continue");
    // The new level's window comes next, with a share window of its own.
    game.WaitToSee("LEVEL 2!", 10);
    game.Screenshot("campaign_box_complete_level_up");
    // Then what the new level brings, each window closed in turn.
    for (int window = 0; window < 4; ++window) {
      if (game.CanTap("Continue")) game.Tap("Continue");
      game.Wait(1.5f);
    }
    // Two share windows on one visit are enough: the offer waits for the next time the box's results are seen.
    game.Wait(3);
    EXPECT_FALSE(game.Sees("Every star of Harvest Hollow! Tell your friends?"));
    EXPECT_TRUE(game.CanTap("Next"));
    SceneLoader::get_Instance()->LoadScene(SceneNames::kResults);
    game.WaitForScene("Results");
    game.WaitToSee("Every star of Harvest Hollow! Tell your friends?", 15);
    EXPECT_FALSE(game.Sees("Harvest Hollow is safe again!")) << "the box's bonus is paid once";
    game.Screenshot("campaign_box_complete_share");
    // The level bar, on its own screen above, keeps out of the offer's way until it is closed.
    ASSERT_TRUE(ExperienceController::Instance);
    EXPECT_FALSE(ExperienceController::Instance->IsLevelBarShown());
    // The back key closes the offer as "Not now" does, and leaves the player on the results.
    game.Back();
    game.Wait(1);
    EXPECT_FALSE(game.Sees("Every star of Harvest Hollow! Tell your friends?"));
    EXPECT_EQ(game.Scene(), SceneNames::kResults);
    EXPECT_TRUE(ExperienceController::Instance->IsLevelBarShown());
    game.Tap("Next");
    game.WaitForScene("ChooseBox");
    game.Wait(0.5f);
    game.Screenshot("campaign_boxes_after_box_one");
  });
}

// The rewards and the window to post about them stand apart on a 4:3 screen too, the premium line with them.
TEST_F(CampaignJourney, TheRewardsAndTheirShareWindowStandApartOnA4By3Screen) {
  Play(BoxAllButWonProfile().WithScreen(960, 720), [](Game& game) {
    game.WaitForScene("Results");
    game.WaitToSee("Harvest Hollow is safe again!");
    game.Wait(1);
    game.Screenshot("campaign_rewards_4x3");
    EXPECT_TRUE(game.Sees("Sign in for 10 gems"));
    const std::vector<std::string> overlaps =
        Overlapping(game, {"Room/RewardPanel", "RewardPanel/LinkHint", "RewardScreen/Share"});
    EXPECT_TRUE(overlaps.empty()) << fmt::format("{}", fmt::join(overlaps, ", "));
    EXPECT_TRUE(Outside(game, "RewardScreen", {"Room/RewardPanel", "RewardScreen/Share"}).empty());
  });
}

// After a level the rewards stand in the middle of the screen wherever the share window beside them leaves room for
// it, and clear of that window where it does not; the results behind them are dimmed out of reading.
TEST_F(CampaignJourney, ALevelsRewardsStandInTheMiddleOfTheScreen) {
  for (const auto [width, height] : {std::pair(1280, 720), std::pair(1280, 800), std::pair(1024, 768)}) {
    TestProfile profile = TrainedProfile().Prepared([] {
      CampaignLevelState::currentLevelName = "Farmyard";
      CampaignLevelState::currentBoxName = "HarvestHollow";
      MatchType::Current().IsMultiplayer = false;
    });
    profile.WithScreen(width, height).StartingIn("Results");
    Play(profile, [&](Game& game) {
      game.WaitForScene("Results");
      game.WaitToSee("Your stars have earned you");
      game.Wait(1);
      game.LookAtScreen(fmt::format("rewards_{}x{}", width, height));
      const Rect window = PixelsOf(game, "Room/RewardPanel");
      const Rect share = PixelsOf(game, "RewardScreen/Share");
      ASSERT_GT(window.width, 0);
      const float screenMiddle = static_cast<float>(width) / 2;
      const bool roomInTheMiddle = window.width / 2 + screenMiddle <= share.xMin();
      if (roomInTheMiddle) {
        EXPECT_NEAR(window.center().x, screenMiddle, 0.02f * static_cast<float>(width)) << width << "x" << height;
      }
      EXPECT_TRUE(Overlapping(game, {"Room/RewardPanel", "RewardPanel/LinkHint", "RewardScreen/Share"}).empty())
          << width << "x" << height;
      EXPECT_TRUE(OffTheScreen(game, {"Room/RewardPanel", "RewardScreen/Share"}).empty()) << width << "x" << height;
      // The results' title behind the window is not to be read beside it.
      const Ref<UIWidget> shade = game.Find("RewardScreen")->GetComponentInChildren<Dimmer>()->GetComponent<UIWidget>();
      EXPECT_GE(shade->color().a, 0.85f);
    });
  }
}

// A level won in a box whose stars have no table yet is still recorded, and the screen still leads on.
TEST_F(CampaignJourney, AWinInABoxWithoutStarsIsRecorded) {
  const TestProfile profile = TrainedProfile()
                                  .Prepared([] {
                                    CampaignLevelState::currentLevelName = "Docks";
                                    CampaignLevelState::currentBoxName = "Rustworks";
                                    MatchType::Current().IsMultiplayer = false;
                                  })
                                  .StartingIn("Results");
  Play(profile, [](Game& game) {
    game.WaitForScene("Results");
    WaitToSeeTheLevelWon(game);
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

// A newcomer who leaves the training half-way, through the pause menu, and plays a campaign level finds it as a trained
// player would: the menu's level bar gone from over the hearts, the buttons stepped back under the captured mouse, and
// walking, jumping and firing at work.
TEST_F(CampaignJourney, ATrainingLeftHalfWayLeavesNothingBehindInTheCampaign) {
  Play(FreshProfile(), [](Game& game) {
    game.WaitForScene("Training");
    game.WaitToSee("Click the view, then move the mouse to look around");
    game.TapTheView();
    game.Wait(0.5f);
    ASSERT_EQ(TrainingState::taughtStage, TrainingStage::Look);
    LeaveTheTrainingHalfWay(game);
    game.WaitUntil("the menu", [] { return MainMenuController::instance && !MainMenuController::startupBusy; });
    game.Wait(0.5f);
    OpenHarvestHollowLevel(game, "Farmyard");
    game.WaitUntil("the player", [] { return static_cast<bool>(PlayerController::Local()); });
    game.Wait(1);
    game.TapTheView();
    game.Wait(1);
    game.Screenshot("campaign_after_training_left");
    EXPECT_FALSE(ExperienceController::Instance->IsLevelBarShown()) << "the menu's level bar covers the HUD";
    // He carries the armoury's equipped primary beside the backup, which key 1 takes, not the training's pistol alone.
    ASSERT_GE(ItemManager::sharedManager->weaponSlots.size(), 3u) << "the level hands out the training's weapons";
    game.Press(KeyCode::Alpha1);
    game.Wait(0.5f);
    EXPECT_EQ(ItemManager::sharedManager->get_ItemInHand()->weaponCategory, 1) << "key 1 took no primary";
    ASSERT_TRUE(Cursor::IsCaptured());
    for (const char* button : {"RightCorner/Fire", "RightCorner/Jump", "RightCorner/Reload"}) {
      const Ref<GameObject> shown = game.Find(button);
      ASSERT_TRUE(shown && shown->activeInHierarchy()) << button;
      EXPECT_LE(shown->GetComponent<UIWidget>()->alpha(), TouchControls::kSteppedBackAlpha + 0.01f) << button;
    }
    const Vector3 start = Position();
    game.Hold(KeyCode::W);
    game.Wait(0.5f);
    game.Release(KeyCode::W);
    EXPECT_GT(Vector3::Distance(start, Position()), 0.5f) << "the player cannot walk";
    const WeaponAmmo& ammo = ItemManager::sharedManager->get_CurrentSlot();
    const int loaded = ammo.get_ClipAmmo();
    game.MouseDown(0);
    game.Wait(0.3f);
    game.MouseUp(0);
    game.Step();
    EXPECT_LT(ammo.get_ClipAmmo(), loaded) << "the player cannot fire";
    game.Back();
    game.WaitToSee("Paused");
    game.Back();
    game.Wait(0.5f);
    EXPECT_FALSE(ExperienceController::Instance->IsLevelBarShown()) << "the level bar outlives the pause menu";

    // Back in the menu, the armoury lists its weapons as it did before the level.
    LeaveTheMatch(game);
    AwaitMenu(game);
    game.Tap("Armoury");
    game.WaitToSee("Cadet Machine Gun", 10);
    game.Wait(1);
    game.LookAtScreen("armoury_after_the_level");
    EXPECT_FALSE(game.Sees("Nothing here yet")) << "the armoury lists no weapons after the level";
  });
}

// The training's rules hold in its own level alone. A newcomer who left it half-way plays 1-1 by the campaign's: he
// starts at the level's own start, its creatures come, the weapons lying about are his to take, and rounds cost what
// they cost a trained player (a reload takes them from the reserve, a refill its coins).
TEST_F(CampaignJourney, ATrainingLeftHalfWayKeepsItsRulesToItsOwnLevel) {
  Play(FreshProfile(), [](Game& game) {
    game.WaitForScene("Training");
    game.WaitUntil("the training's player", [] { return static_cast<bool>(PlayerController::Local()); });
    EXPECT_TRUE(TrainingState::get_IsTrainingRunning());
    EXPECT_FALSE(WeaponPickup::IsPickupActive()) << "the training's own pick-up is its lesson";
    LeaveTheTrainingHalfWay(game);
    game.WaitUntil("the menu", [] { return MainMenuController::instance && !MainMenuController::startupBusy; });
    EXPECT_FALSE(TrainingState::get_IsTrainingRunning()) << "the menu is taken as the training";
    game.Wait(0.5f);
    OpenHarvestHollowLevel(game, "Farmyard");
    game.WaitUntil("the player", [] { return static_cast<bool>(PlayerController::Local()); });
    EXPECT_FALSE(TrainingState::get_IsTrainingRunning()) << "the level is taken as the training";
    EXPECT_FALSE(TrainingState::get_IsTrainingFinished());
    const Ref<GameObject> start = GameObject::FindWithTag("PlayerStart");
    ASSERT_TRUE(start);
    EXPECT_LT(Vector3::Distance(Position(), start->transform()->position()), 1.5f)
        << "he starts where the training starts, not at the level's start";
    EXPECT_TRUE(WeaponPickup::IsPickupActive()) << "the level's weapons cannot be taken";
    game.WaitUntil(
        "the level's creatures", [] { return WaveSpawner::Instance && WaveSpawner::Instance->get_AliveCount() > 0; },
        15);
    game.TapTheView();
    ASSERT_TRUE(Cursor::IsCaptured());

    game.Press(KeyCode::Alpha1);
    game.Wait(0.5f);
    WeaponAmmo& ammo = ItemManager::sharedManager->get_CurrentSlot();
    const int clip = ItemManager::sharedManager->get_ItemInHand()->clipSize;
    const int reserve = ammo.get_ReserveAmmo();
    ASSERT_GE(reserve, clip);
    ammo.set_ClipAmmo(0);
    game.Press(KeyCode::R);
    game.WaitUntil("a full clip", [&] { return ammo.get_ClipAmmo() == clip; }, 10);
    EXPECT_EQ(ammo.get_ReserveAmmo(), reserve - clip) << "the reload is free, as in the training";

    // Left half-way, the training paid him nothing: the refill sends him to the shop.
    game.WaitUntil("the refill's price", [&] { return static_cast<bool>(game.Find("Refill/Price")); }, 3);
    EXPECT_EQ(game.TextOf("Refill/Price"), std::to_string(PriceRules::Get().ammoRefillPrice));
    ASSERT_LT(game.Coins(), PriceRules::Get().ammoRefillPrice);
    game.Press(KeyCode::B);
    game.Wait(0.5f);
    EXPECT_EQ(ammo.get_ReserveAmmo(), reserve - clip) << "the refill is free, as in the training";
    ASSERT_TRUE(CurrencyShop::get_Instance());
    EXPECT_TRUE(CurrencyShop::get_Instance()->IsWindowOpen()) << "no shop for a refill he cannot pay";
    game.LookAtScreen("campaign_after_training_left_refill_shop");
  });
}

// On a 4:3 screen each box's levels stand whole on the screen and apart from one another.
TEST_F(CampaignJourney, EachBoxsLevelsFitA4x3Screen) {
  const TestProfile profile = EveryBoxOpen().WithScreen(960, 720);
  Play(profile, [](Game& game) {
    game.WaitForScene("ChooseBox");
    for (const auto& [box, layout, count] :
         {std::tuple("Harvest Hollow", "HarvestHollow", 9), std::tuple("Rustworks", "Rustworks", 6),
          std::tuple("Starfall", "Starfall", 5)}) {
      game.Tap(box);
      game.WaitForScene("ChooseLevel");
      game.Wait(0.5f);
      game.Screenshot(fmt::format("campaign_levels_{}_4x3", layout));
      std::vector<std::string> cells;
      for (int cell = 0; cell < count; ++cell)
        cells.push_back(fmt::format("{}Levels/Level{}", layout, cell));
      const std::vector<std::string> outside = Outside(game, "Content", cells);
      EXPECT_TRUE(outside.empty()) << box << ": " << fmt::format("{}", fmt::join(outside, ", "));
      cells.push_back("Content/Back");
      const std::vector<std::string> overlaps = Overlapping(game, cells);
      EXPECT_TRUE(overlaps.empty()) << box << ": " << fmt::format("{}", fmt::join(overlaps, ", "));
      SceneLoader::get_Instance()->LoadScene("ChooseBox");
      game.WaitForScene("ChooseBox");
      game.Wait(0.5f);
    }
  });
}

}  // namespace

// Back from a level, the menu carries what it carried before, not the level's few weapons: the armoury's special
// weapon is still equipped, and the stage's figure holds one of the weapons that the armoury marks equipped.
TEST_F(CampaignJourney, BackFromALevelTheMenuCarriesItsOwnWeapons) {
  const TestProfile profile = TrainedProfile();
  Play(profile, [](Game& game) {
    AwaitMenu(game);
    const std::vector<std::string> carried = WornItems::GetWeaponSlotTags();
    ASSERT_FALSE(carried.at(ItemCategory::kSpecial).empty()) << "the menu carries no special weapon";
    OpenHarvestHollowLevel(game, "Farmyard");
    game.WaitUntil("the player", [] { return static_cast<bool>(PlayerController::Local()); });
    game.Wait(1);
    ASSERT_TRUE(WornItems::GetWeaponSlotTags().at(ItemCategory::kSpecial).empty())
        << "the level hands out its special weapon: it proves nothing";
    LeaveTheMatch(game);
    AwaitMenu(game);
    game.WaitUntil("the stage's figure",
                   [] { return LobbySceneObject::Instance && LobbySceneObject::Instance->get_Preview(); });
    game.Wait(0.5f);
    EXPECT_EQ(WornItems::GetWeaponSlotTags(), carried) << "the menu carries the level's weapons";
    const std::string held = LobbySceneObject::Instance->get_Preview()->get_WeaponTag();
    EXPECT_TRUE(inventory::Contains(carried, held)) << "the figure holds " << held;
    game.Screenshot("campaign_menu_after_level");
    game.Tap("Armoury");
    game.WaitUntil("the armoury", [] { return ArmouryVisibility::IsLobbyShown(); });
    game.Wait(1);
    game.Tap("Special");
    game.Wait(0.5f);
    game.Screenshot("campaign_armoury_special_after_level");
    EXPECT_TRUE(game.Sees("Equipped")) << "the special weapon is no longer equipped";
  });
}

}  // namespace quenzo
