#include "support/training_lessons.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/base/clock.h"
#include "engine/base/text.h"
#include "engine/input/cursor.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/render/texture_2d.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_texture.h"
#include "engine/ui/ui_widget.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/inventory/weapon_ammo.h"
#include "game/items/registry/item_registry.h"
#include "game/items/weapons/item_prefab.h"
#include "game/match/player/held_item.h"
#include "game/match/player/player_controller.h"
#include "game/match/player/weapon_scope.h"
#include "game/scene/training/training_dummy.h"
#include "game/startup/training_state.h"
#include "game/startup/tutorial_controller.h"
#include "support/layout.h"
#include "support/moves.h"

namespace quenzo {
namespace {

void LookAround(Game& game) {
  game.TapTheView();
  for (int frame = 0; frame < 20; ++frame) {
    game.Look({14, 0});
    game.Step();
  }
}

TrainingStage Stage() {
  return TutorialController::Instance ? TutorialController::Instance->get_Stage() : TrainingStage::None;
}

void AwaitStageAfter(Game& game, TrainingStage stage, std::string_view what) {
  game.WaitUntil(what, [stage] { return Stage() != stage; }, 10);
}

// What the lesson points at, where the player sees it: the bobbing arrow over its place, the markers over the standing
// targets, the goal's star. None of them may be hidden by the hint, the score or anything else of the HUD.
void ExpectLessonPlacesInSight(Game& game, std::string_view lesson) {
  std::vector<std::pair<std::string, Vector3>> places;
  if (const Ref<GameObject> pointer = game.Find("Tutorial/Pointer"); pointer && pointer->activeInHierarchy())
    for (const float lift : {-0.3f, 0.f, 0.3f})
      places.emplace_back("the guide arrow", pointer->transform()->position() + Vector3{0, lift, 0});
  for (const Ref<TrainingDummy>& dummy : FindObjectsOfType<TrainingDummy>()) {
    const Ref<Transform> marker = dummy->transform()->Find("Marker");
    if (!marker || !marker->gameObject()->activeInHierarchy()) continue;
    const auto parts = marker->GetComponentsInChildren<Renderer>();
    if (parts.empty() || !std::ranges::all_of(parts, [](const Ref<Renderer>& part) { return part->enabled(); }))
      continue;
    for (const float lift : {0.f, 0.3f})
      places.emplace_back("the marker over " + dummy->gameObject()->name(), marker->position() + Vector3{0, lift, 0});
  }
  if (const Ref<GameObject> goal = game.Find("Tutorial/Goal"); goal && goal->activeInHierarchy()) {
    const Ref<Transform> star = goal->transform()->FindDescendant("star");
    places.emplace_back("the goal's star", (star ? star : goal->transform())->position());
  }
  // The hint stands beside the weapon slots, on a 4:3 screen too.
  const Ref<GameObject> plate = game.Find("Lesson/Plate");
  const Ref<GameObject> slots = game.Find("Slots");
  if (plate && slots && plate->activeInHierarchy() && slots->activeInHierarchy()) {
    // Each in the space of its own screen: the training's and the HUD's are laid over the same screen alike.
    const std::optional<Bounds> hint = ScreenBoxOf(game, "Lesson/Plate");
    const std::optional<Bounds> weapons = ScreenBoxOf(game, "Slots");
    EXPECT_FALSE(hint && weapons && hint->Intersects(*weapons)) << "the hint lies over the weapon slots in " << lesson;
  }
  const Ref<Camera> view = PlayerController::Local()->playerCamera;
  for (const auto& [what, where] : places) {
    const Vector3 seen = view->WorldToScreenPoint(where);
    if (seen.z <= 0 || seen.x < 0 || seen.y < 0 || seen.x > Screen::width() || seen.y > Screen::height()) continue;
    const std::optional<std::string> over = DrawnOverScreenPoint({seen.x, seen.y});
    if (over) game.Screenshot(fmt::format("training_hidden_in_{}", lesson));
    EXPECT_FALSE(over) << what << " in " << lesson << " is hidden by " << over.value_or("") << " at " << seen.x << ", "
                       << seen.y;
  }
}

// However the player stands to the star, the arrow at the edge of the view that points to it keeps off the hint and
// the HUD: with the star to one side of the view, square to a side, and behind.
void ExpectTheWayArrowInTheClear(Game& game) {
  const Ref<GameObject> goal = game.Find("Tutorial/Goal");
  ASSERT_TRUE(goal);
  Vector3 towards = goal->transform()->position() - Position();
  towards.y = 0;
  for (const float side : {-1.f, 1.f}) {
    for (const float turn : {50.f, 70.f, 100.f, 140.f, 175.f}) {
      TurnTowards(game, Position() + Quaternion::Euler(0, side * turn, 0) * towards);
      game.Step();
      const Ref<GameObject> arrow = game.Find("Pointers/Arrow");
      ASSERT_TRUE(arrow && arrow->activeInHierarchy()) << "no arrow with the star " << turn << " degrees aside";
      if (side < 0 && turn == 50.f) game.Screenshot("training_way_arrow_aside");
      for (const std::string& fault : Overlapping(
               game, {"Pointers/Arrow", "Lesson/Plate", "Hud/Main/Slots", "Hud/Main/Status", "Hud/Main/Bars"})) {
        if (fault.find("Arrow") == std::string::npos) continue;
        game.Screenshot(fmt::format("training_way_arrow_covered_{}", static_cast<int>(side * turn)));
        ADD_FAILURE() << fault << ", the star " << side * turn << " degrees aside";
      }
    }
  }
  TurnTowards(game, goal->transform()->position());
}

// Walks up to a point as a player does, facing it, and looks on the way whether what the lesson points at is in sight.
void ApproachWatchingTheLesson(Game& game, Vector3 goal, float reach, std::string_view lesson) {
  for (const float stop : {12.0f, 8.0f, 5.0f, 3.5f, 2.5f}) {
    Vector3 apart = goal - Position();
    apart.y = 0;
    if (stop <= reach || apart.magnitude() <= stop) continue;
    WalkTo(game, goal, stop);
    TurnTowards(game, goal);
    game.Wait(0.3f);
    ExpectLessonPlacesInSight(game, lesson);
  }
  WalkTo(game, goal, reach);
}

// Walks towards a marker, looking at what the lesson points at on the way: the guide arrow stands over it.
void WalkWatchingTheArrow(Game& game, std::string_view marker, float reach, std::string_view lesson) {
  const Vector3 goal = MarkerAt(game, marker);
  TurnTowards(game, goal);
  game.Wait(0.3f);
  if (const Ref<GameObject> pointer = game.Find("Tutorial/Pointer"); pointer && pointer->activeInHierarchy()) {
    Vector3 apart = pointer->transform()->position() - goal;
    apart.y = 0;
    EXPECT_LT(apart.magnitude(), 0.5f) << "the guide arrow of " << lesson << " stands " << apart.magnitude()
                                       << " m from its place";
  }
  ExpectLessonPlacesInSight(game, lesson);
  ApproachWatchingTheLesson(game, goal, reach, lesson);
}

// Heads for a marker as a newcomer does: straight at it, turning back to it on the way, for a player's patience at
// most.
void HeadStraightFor(Game& game, std::string_view marker, std::string_view lesson, float seconds) {
  const Vector3 goal = MarkerAt(game, marker);
  // The ring of the grenade's aim is about the crosshair until the throw is over.
  game.WaitUntil(
      "the throw to end",
      [&] {
        const Ref<GameObject> aim = game.Find("Main/ThrowAim");
        return !aim || !aim->activeInHierarchy();
      },
      5);
  TurnTowards(game, goal);
  game.Wait(0.3f);
  ExpectLessonPlacesInSight(game, lesson);
  const double end = Clock::Seconds() + seconds;
  game.Hold(KeyCode::W);
  while (PlayerController::Local() && !game.Sees("Training complete!") && Clock::Seconds() < end) {
    TurnTowards(game, goal);
    game.Wait(0.2f);
    Vector3 apart = goal - Position();
    apart.y = 0;
    if (apart.magnitude() < 1) break;
    if (static_cast<int>(apart.magnitude()) % 4 == 0) ExpectLessonPlacesInSight(game, lesson);
  }
  game.Release(KeyCode::W);
  Vector3 apart = goal - Position();
  apart.y = 0;
  EXPECT_LT(apart.magnitude(), 1.5f) << "heading straight for " << lesson << " for " << seconds << " s, the player was "
                                     << apart.magnitude() << " m short of it";
}

void ExpectTouchButtonsOutOfSight(Game& game) {
  ASSERT_TRUE(Cursor::IsCaptured());
  for (const char* button : {"RightCorner/Fire", "RightCorner/Jump", "RightCorner/Reload", "RightCorner/Zoom"}) {
    const Ref<GameObject> shown = game.Find(button);
    if (!shown || !shown->activeInHierarchy()) continue;
    EXPECT_LE(shown->GetComponent<UIWidget>()->alpha(), 0.01f) << button << " covers the view under the captured mouse";
  }
}

// The hint of the weapon to pick up shows that weapon's own picture, where the other lessons have their icon.
void ExpectTheWeaponsOwnPicture(Game& game) {
  const Ref<GameObject> plate = game.Find("Lesson/Plate");
  ASSERT_TRUE(plate);
  const Ref<Transform> picturePlace = plate->transform()->Find("Picture");
  const Ref<Transform> iconPlace = plate->transform()->Find("Icon");
  ASSERT_TRUE(picturePlace && iconPlace);
  const Ref<GameObject> picture = picturePlace->gameObject();
  const Ref<GameObject> icon = iconPlace->gameObject();
  EXPECT_TRUE(picture->activeInHierarchy()) << "the weapon's picture is not shown";
  EXPECT_FALSE(icon->activeInHierarchy()) << "the hint shows an icon of another gun";
  const ItemRecord* lying = ItemRegistry::GetByPrefabName("Weapon94");
  ASSERT_TRUE(lying);
  const Ref<Texture> own = ItemRegistry::LoadPrefabOfTag(lying->Tag);
  EXPECT_TRUE(own && picture->GetComponent<UITexture>()->mainTexture() == own)
      << "another picture than the weapon's own";
}

void ShootTheTargets(Game& game) {
  for (int target = 0; target < 3; ++target) {
    const std::string name = fmt::format("Target{}", target);
    for (int burst = 0; burst < 20 && game.Find(name); ++burst) {
      TurnTowards(game, game.Find(name)->transform()->position() + Vector3{0, 1.2f, 0});
      if (burst == 0) ExpectLessonPlacesInSight(game, "shooting the targets");
      game.MouseDown(0);
      game.Wait(0.3f);
      game.MouseUp(0);
      game.Wait(0.3f);
      if (Stage() != TrainingStage::Fight) return;
    }
  }
}

void StrikeWithTheKnife(Game& game) {
  const Ref<GameObject> dummy = game.Find("KnifeTarget");
  ASSERT_TRUE(dummy);
  const Vector3 feet = dummy->transform()->position();
  ApproachWatchingTheLesson(game, feet, 1.3f, "the knife");
  for (int swing = 0; swing < 20 && Stage() == TrainingStage::Knife; ++swing) {
    TurnTowards(game, feet + Vector3{0, 1.3f, 0});
    game.MouseDown(0);
    game.Wait(0.2f);
    game.MouseUp(0);
    game.Wait(0.5f);
  }
}

bool ReadsAs(const Ref<UILabel>& label, std::string_view text) {
  return label->gameObject()->activeInHierarchy() && Text::Replace(label->text(), "\u00A0", " ") == text;
}

// A long lesson's words read at their own size, as a short one's do, each whole on the plate that holds them: no line
// is printed narrower than the font draws it on its own.
void ExpectTheHintAtItsOwnSize(std::string_view text) {
  int found = 0;
  for (const Ref<UILabel>& label : FindObjectsOfType<UILabel>()) {
    if (!ReadsAs(label, text)) continue;
    ++found;
    float widest = 0;
    for (int line = 0; line < label->printedLineCount(); ++line) {
      widest = std::max(widest, label->MeasureWidth(Text::Trim(label->printedLine(line))));
    }
    EXPECT_GE(label->printedSize().x, widest - 1) << "\"" << text << "\" was shrunk to fit its plate";
    const Ref<UIWidget> plate = label->transform()->parent()->GetComponent<UIWidget>();
    ASSERT_TRUE(plate);
    const float middle = label->transform()->localPosition().y;
    EXPECT_LE(middle + label->localRect().yMax(), plate->localRect().yMax() + 0.5f)
        << "\"" << text << "\" runs over its plate's top";
    EXPECT_GE(middle + label->localRect().yMin(), plate->localRect().yMin() - 0.5f)
        << "\"" << text << "\" runs under its plate's foot";
  }
  EXPECT_EQ(found, 1) << "no one hint reads \"" << text << "\"";
}

}  // namespace

void JumpAndAim(Game& game) {
  game.WaitToSee("Press Space to jump");
  game.Hold(KeyCode::Space);
  game.Wait(0.2f);
  game.Release(KeyCode::Space);
  AwaitStageAfter(game, TrainingStage::Jump, "the jump to count");

  game.WaitToSee("Look through the sight (Right button), then lower it again (Right button)");
  game.Screenshot("training_3_aim");
  game.MouseDown(1);
  game.Step();
  game.MouseUp(1);
  game.Wait(0.6f);
  EXPECT_TRUE(PlayerController::Local()->scope->IsZoomed()) << "the right button did not zoom";
  game.Screenshot("training_3_zoomed");
  game.MouseDown(1);
  game.Step();
  game.MouseUp(1);
  AwaitStageAfter(game, TrainingStage::Aim, "the sight to be lowered");
}

void ReloadAndStrike(Game& game) {
  game.WaitToSee("Press R to reload");
  game.Screenshot("training_5_reload");
  // The reload fills the clip; in the training it costs the reserve nothing.
  const WeaponAmmo& held = ItemManager::sharedManager->get_CurrentSlot();
  const int clipBefore = held.clipAmmo;
  const int reserveBefore = held.reserveAmmo;
  game.Press(KeyCode::R);
  AwaitStageAfter(game, TrainingStage::Reload, "the reload to end");
  const int moved = held.clipAmmo - clipBefore;
  EXPECT_GT(moved, 0) << "the reload filled nothing";
  EXPECT_EQ(held.reserveAmmo, reserveBefore) << "the training's reload took rounds from the reserve";
  game.Screenshot("training_5_reloaded");

  game.WaitToSee("Change weapons: turn the mouse wheel, or press 1 or 2");
  ExpectTheHintAtItsOwnSize("Change weapons: turn the mouse wheel, or press 1 or 2");
  // The keys stay together on the hint's last line, where its layout is checked; the plate has grown in full.
  game.Wait(1);
  game.LookAtScreen("training_6_change");
  const int before = ItemManager::sharedManager->currentWeaponIndex;
  game.Wheel(1);
  game.Step();
  game.Wait(0.3f);
  EXPECT_NE(ItemManager::sharedManager->currentWeaponIndex, before) << "the wheel changed no weapon";
  AwaitStageAfter(game, TrainingStage::ChangeWeapon, "the weapon to change");

  game.WaitToSee("Take the knife (3), walk up to the dummy and strike it (Left button)");
  game.Screenshot("training_6_knife");
  game.Press(KeyCode::Alpha3);
  game.Wait(0.5f);
  EXPECT_EQ(PlayerController::Local()->heldItem->ActiveWeapon()->weaponCategory, 3) << "key 3 took no knife";
  StrikeWithTheKnife(game);
  AwaitStageAfter(game, TrainingStage::Knife, "the dummy to fall to the knife");
}

void PickTheGadgetAndThrow(Game& game) {
  game.WaitToSee("Press Q to pick your next gadget: for now you carry the grenade, and the armoury sells more");
  game.Wait(0.5f);
  game.Screenshot("training_7_pick_gadget");
  game.Press(KeyCode::Q);
  game.WaitToSee("Frag Grenade at the ready", 2);
  game.WaitToSee("Press G to throw the grenade");
  game.Wait(0.5f);
  game.Screenshot("training_7_throw");
  game.Hold(KeyCode::G);
  game.Wait(0.4f);
  game.Release(KeyCode::G);
}

void LookAroundFromTheStart(Game& game) {
  game.WaitForScene("Training");
  game.WaitToSee("Click the view, then move the mouse to look around");
  LookAround(game);
  game.WaitToSee("Walk with W A S D to the green ring");
}

void ComeToTheTargets(Game& game) {
  LookAroundFromTheStart(game);
  WalkTo(game, MarkerAt(game, "WalkGoal"), 1);
  game.WaitToSee("Walk over the weapon to pick it up");
  WalkTo(game, MarkerAt(game, "WeaponSpot"), 0.6f);
  game.WaitToSee("You have the", 3);
  JumpAndAim(game);
  game.WaitToSee("Aim at the targets and fire (Left button) to knock them down");
}

void PlayEveryLessonOfTheTraining(Game& game) {
  LookAroundFromTheStart(game);
  game.Screenshot("training_1_walk");
  WalkWatchingTheArrow(game, "WalkGoal", 1, "walking");

  game.WaitToSee("Walk over the weapon to pick it up");
  ExpectTheWeaponsOwnPicture(game);
  game.Screenshot("training_2_pick_up");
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

  PickTheGadgetAndThrow(game);

  game.WaitToSee("Head for the star at the far end of the yard");
  game.Screenshot("training_8_goal");
  ExpectTheWayArrowInTheClear(game);
  HeadStraightFor(game, "Goal", "the goal", 20);
  // Nothing but the window comes at the end.
  for (int frame = 0; frame < 120 && !game.Sees("Training complete!"); ++frame) {
    game.Step();
    EXPECT_FALSE(game.Sees("Pick up the weapon")) << "a stray notice at the goal";
  }
  game.WaitToSee("Training complete!");
}

}  // namespace quenzo
