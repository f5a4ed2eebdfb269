#include "game/startup/training_state.h"
#include "support/journey.h"

namespace quenzo {
namespace {

class CampaignJourney : public Journey {};

TEST_F(CampaignJourney, ANewPlayerBeginsInTheTrainingWithTheFirstLesson) {
  server.Stop();
  Play(FreshProfile(), [](Game& game) {
    game.WaitForScene("Training");
    game.WaitToSee("Drag on the right of the screen to look around");
    EXPECT_EQ(TrainingState::stageCounter, TrainingState::kLookStage);
    game.Screenshot("campaign_training_look");
  });
}

}  // namespace
}  // namespace quenzo

namespace quenzo {
namespace {

TEST_F(CampaignJourney, ExploreBoxes) {
  Play(TrainedProfile().StartingIn("ChooseBox"), [](Game& game) {
    game.WaitForScene("ChooseBox");
    game.Wait(0.5f);
    game.Screenshot("campaign_boxes");
    game.Tap("Harvest Hollow");
    game.WaitForScene("ChooseLevel");
    game.Wait(0.5f);
    game.Screenshot("campaign_levels_1");
    game.Tap("Farmyard");
    game.WaitForScene("Farmyard");
    game.Wait(2);
    game.Screenshot("campaign_farmyard");
  });
}

}  // namespace
}  // namespace quenzo

#include "game/core/definitions/global_definitions.h"
#include "game/match/waves/static_flag_table.h"

namespace quenzo {
namespace {

TEST_F(CampaignJourney, ExploreResults) {
  const TestProfile profile = TrainedProfile()
                                  .Prepared([] {
                                    StaticFlagTable::currentLevelName = "Farmyard";
                                    StaticFlagTable::currentBoxName = "HarvestHollow";
                                    GlobalDefinitions::IsMultiplayer = false;
                                  })
                                  .StartingIn("Results");
  Play(profile, [](Game& game) {
    game.WaitForScene("Results");
    game.Wait(0.5f);
    game.Screenshot("campaign_results_reward");
    game.Tap("Continue");
    game.Wait(3);
    game.Screenshot("campaign_results_stars");
    game.Tap("Next");
    game.WaitForScene("Orchard");
    game.Wait(1);
    game.Screenshot("campaign_orchard");
  });
}

}  // namespace
}  // namespace quenzo
