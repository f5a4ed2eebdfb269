#include <cmath>

#include "engine/input/input_feed.h"
#include "engine/render/camera.h"
#include "game/core/definitions/global_definitions.h"
#include "game/items/inventory/item_manager.h"
#include "game/match/player/player_controller.h"
#include "game/match/waves/static_flag_table.h"
#include "game/startup/training_state.h"
#include "game/startup/tutorial_controller.h"
#include "support/journey.h"

namespace quenzo {
namespace {

class CampaignJourney : public Journey {};

Ref<PlayerController> Player() {
  return ItemManager::sharedManager->myPlayerController;
}

Vector3 Position() {
  return Player()->myTransform->position();
}

float Yaw() {
  return Player()->myTransform->eulerAngles().y;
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

// Walks with W until the player is within `reach` of the point, or gives up.
void WalkTo(Game& game, Vector3 point, float reach = 1) {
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
    game.WaitToSee("Use the stick on the left to walk to the green ring");
    game.Screenshot("campaign_training_2_walk");
    WalkTo(game, MarkerAt(game, "WalkGoal"));
    game.WaitToSee("Walk over the weapon to pick it up");
    game.Screenshot("campaign_training_3_pick_up");
    WalkTo(game, MarkerAt(game, "WeaponSpot"), 0.6f);
    game.WaitToSee("Aim at the targets and tap Fire to knock them down");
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
    game.WaitToSee("Tap the grenade button to throw a grenade");
    game.Screenshot("campaign_training_5_throw");
    game.Hold(KeyCode::G);
    game.Wait(0.4f);
    game.Release(KeyCode::G);
    game.Wait(1);
    game.WaitToSee("Head for the star at the far end of the yard");
    game.Screenshot("campaign_training_6_goal");
    WalkTo(game, MarkerAt(game, "Goal"), 1);
    game.WaitToSee("Training complete!");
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

}  // namespace
}  // namespace quenzo
