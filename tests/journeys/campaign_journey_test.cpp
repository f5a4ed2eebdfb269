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
