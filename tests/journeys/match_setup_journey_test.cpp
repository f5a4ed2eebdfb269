/*
 * Begins an arena from the Blank scene and checks that it counts as a wave scene, with the local
 * player at the tagged start.
 */
#include "game/match/player/player_controller.h"
#include "game/match/setup/match_scene_initializer.h"
#include "support/journey.h"
#include "support/matches.h"

namespace quenzo {
namespace {

using MatchSetupJourney = Journey;

TEST_F(MatchSetupJourney, TheArenaPutsThePlayerAtItsStart) {
  Play(TrainedProfile().StartingIn("Blank"), [](Game& game) {
    BeginArena(game);
    EXPECT_EQ(MatchSceneInitializer::sceneKind, MatchSceneInitializer::sceneKindWave);
    const Vector3 start = GameObject::FindWithTag("PlayerStart")->transform()->position();
    // The distance takes in height too: 0.9 above the start passes, exactly 1 away fails.
    EXPECT_LT(Vector3::Distance(PlayerController::Local()->myTransform->position(), start), 1);
    game.Screenshot("setup_arena");
  });
}

}  // namespace
}  // namespace quenzo
