#include "support/training_lessons.h"

#include <gtest/gtest.h>

#include "engine/input/cursor.h"
#include "engine/input/input_feed.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_widget.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/weapons/item_prefab.h"
#include "game/match/player/player_controller.h"
#include "game/startup/training_state.h"
#include "game/startup/tutorial_controller.h"
#include "support/moves.h"

namespace quenzo {
namespace {

void LookAround(Game& game) {
  game.TapAt({900, 420});
  for (int frame = 0; frame < 20; ++frame) {
    InputFeed::MouseMoveBy({14, 0});
    game.Step();
  }
}

int Stage() {
  return TutorialController::Instance ? TutorialController::Instance->get_Stage() : 0;
}

void AwaitStageAfter(Game& game, int stage, std::string_view what) {
  game.WaitUntil(what, [stage] { return Stage() != stage; }, 10);
}

// The bobbing arrow over the lesson's place, seen from where the player stands, is not hidden by the hint.
void ExpectPointerClearOfTheHint(Game& game, std::string_view lesson) {
  const Ref<GameObject> pointer = game.Find("Tutorial/Pointer");
  const Ref<GameObject> hint = game.Find("Lesson/Plate");
  if (!pointer || !pointer->activeInHierarchy() || !hint) return;
  const Vector3 seen = LocalPlayer()->playerCamera->WorldToScreenPoint(pointer->transform()->position());
  if (seen.z <= 0) return;  // Behind the player.
  const Ref<UIWidget> plate = hint->GetComponent<UIWidget>();
  const Ref<Camera> screen = hint->transform()->root()->GetComponentInChildren<Camera>();
  ASSERT_TRUE(plate && screen);
  const auto corners = plate->worldCorners();
  const Vector3 low = screen->WorldToScreenPoint(corners[0]);
  const Vector3 high = screen->WorldToScreenPoint(corners[2]);
  const bool covered = seen.x > low.x && seen.x < high.x && seen.y > low.y && seen.y < high.y;
  EXPECT_FALSE(covered) << "the guide arrow of " << lesson << " is behind the hint, at " << seen.x << ", " << seen.y;
}

// Walks towards a marker, looking at the guide arrow on the way.
void WalkWatchingTheArrow(Game& game, std::string_view marker, float reach, std::string_view lesson) {
  const Vector3 goal = MarkerAt(game, marker);
  TurnTowards(game, goal);
  game.Wait(0.3f);
  ExpectPointerClearOfTheHint(game, lesson);
  WalkTo(game, goal, reach);
}

void ExpectTouchButtonsOutOfSight(Game& game) {
  ASSERT_TRUE(Cursor::IsCaptured());
  for (const char* button : {"RightCorner/Fire", "RightCorner/Jump", "RightCorner/Reload", "RightCorner/Zoom"}) {
    const Ref<GameObject> shown = game.Find(button);
    if (!shown || !shown->activeInHierarchy()) continue;
    EXPECT_LE(shown->GetComponent<UIWidget>()->alpha(), 0.01f) << button << " covers the view under the captured mouse";
  }
}

void ShootTheTargets(Game& game) {
  for (int target = 0; target < 3; ++target) {
    const std::string name = fmt::format("Target{}", target);
    for (int burst = 0; burst < 20 && game.Find(name); ++burst) {
      TurnTowards(game, game.Find(name)->transform()->position() + Vector3{0, 1.2f, 0});
      InputFeed::MouseDown(0);
      game.Wait(0.3f);
      InputFeed::MouseUp(0);
      game.Wait(0.3f);
      if (Stage() != TrainingState::kFightStage) return;
    }
  }
}

void StrikeWithTheKnife(Game& game) {
  const Ref<GameObject> dummy = game.Find("KnifeTarget");
  ASSERT_TRUE(dummy);
  const Vector3 feet = dummy->transform()->position();
  WalkTo(game, feet, 1.3f);
  for (int swing = 0; swing < 20 && Stage() == TrainingState::kKnifeStage; ++swing) {
    TurnTowards(game, feet + Vector3{0, 1.3f, 0});
    InputFeed::MouseDown(0);
    game.Wait(0.2f);
    InputFeed::MouseUp(0);
    game.Wait(0.5f);
  }
}

}  // namespace

void JumpAndAim(Game& game) {
  game.WaitToSee("Press Space to jump");
  game.Hold(KeyCode::Space);
  game.Wait(0.2f);
  game.Release(KeyCode::Space);
  AwaitStageAfter(game, TrainingState::kJumpStage, "the jump to count");

  game.WaitToSee("Look through the sight (Right button), then lower it again (Right button)");
  game.Screenshot("training_3_aim");
  InputFeed::MouseDown(1);
  game.Step();
  InputFeed::MouseUp(1);
  game.Wait(0.6f);
  EXPECT_TRUE(LocalPlayer()->isZoomed) << "the right button did not zoom";
  game.Screenshot("training_3_zoomed");
  InputFeed::MouseDown(1);
  game.Step();
  InputFeed::MouseUp(1);
  AwaitStageAfter(game, TrainingState::kAimStage, "the sight to be lowered");
}

void ReloadAndStrike(Game& game) {
  game.WaitToSee("Press R to reload");
  game.Screenshot("training_5_reload");
  game.Press(KeyCode::R);
  AwaitStageAfter(game, TrainingState::kReloadStage, "the reload to end");

  game.WaitToSee("Change weapons: turn the mouse wheel, or press 1 or 2");
  const int before = ItemManager::sharedManager->currentWeaponIndex;
  InputFeed::Scroll({0, 1});
  game.Step();
  game.Wait(0.3f);
  EXPECT_NE(ItemManager::sharedManager->currentWeaponIndex, before) << "the wheel changed no weapon";
  AwaitStageAfter(game, TrainingState::kChangeWeaponStage, "the weapon to change");

  game.WaitToSee("Take the knife (3), walk up to the dummy and strike it (Left button)");
  game.Screenshot("training_6_knife");
  game.Press(KeyCode::Alpha3);
  game.Wait(0.5f);
  EXPECT_EQ(LocalPlayer()->ActiveWeapon()->weaponCategory, 3) << "key 3 took no knife";
  StrikeWithTheKnife(game);
  AwaitStageAfter(game, TrainingState::kKnifeStage, "the dummy to fall to the knife");
}

void PlayEveryLessonOfTheTraining(Game& game) {
  game.WaitForScene("Training");
  game.WaitToSee("Drag on the right to look around, or click and move the mouse");
  LookAround(game);

  game.WaitToSee("Walk with W A S D to the green ring");
  game.Screenshot("training_1_walk");
  WalkWatchingTheArrow(game, "WalkGoal", 1, "walking");

  game.WaitToSee("Walk over the weapon to pick it up");
  WalkWatchingTheArrow(game, "WeaponSpot", 0.6f, "the weapon");
  game.WaitToSee("You have the", 3);
  game.Screenshot("training_2_picked_up");

  JumpAndAim(game);

  game.WaitToSee("Aim at the targets and fire (Left button) to knock them down");
  game.Wait(1.5f);
  ExpectTouchButtonsOutOfSight(game);
  game.Screenshot("training_4_shoot");
  ShootTheTargets(game);

  ReloadAndStrike(game);

  game.WaitToSee("Press G to throw a grenade");
  game.Hold(KeyCode::G);
  game.Wait(0.4f);
  game.Release(KeyCode::G);

  game.WaitToSee("Head for the star at the far end of the yard");
  game.Screenshot("training_7_goal");
  WalkWatchingTheArrow(game, "Goal", 1, "the goal");
  // Nothing but the window comes at the end.
  for (int frame = 0; frame < 120 && !game.Sees("Training complete!"); ++frame) {
    game.Step();
    EXPECT_FALSE(game.Sees("Pick up the weapon")) << "a stray notice at the goal";
  }
  game.WaitToSee("Training complete!");
}

}  // namespace quenzo
