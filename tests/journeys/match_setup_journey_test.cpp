#include "game/items/inventory/item_manager.h"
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
    EXPECT_LT(Vector3::Distance(ItemManager::sharedManager->myPlayerObject->transform()->position(), start), 1);
    game.Screenshot("setup_arena");
  });
}

TEST_F(MatchSetupJourney, AHiddenCoinIsFoundOnlyOnce) {
  Play(TrainedProfile().StartingIn("Blank"), [](Game& game) {
    BeginCampaignLevel(game, "Farmyard");
    const Vector3 coin = GameObject::FindWithTag("BonusPickup")->transform()->position();
    ItemManager::sharedManager->myPlayerObject->transform()->set_position(coin);
    game.WaitUntil("the coin to go", [] { return !GameObject::FindWithTag("BonusPickup"); });
    BeginCampaignLevel(game, "Farmyard");
    EXPECT_FALSE(GameObject::FindWithTag("BonusPickup"));
  });
}

}  // namespace
}  // namespace quenzo
