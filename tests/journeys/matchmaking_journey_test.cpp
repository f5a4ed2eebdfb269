// From the connect screen to a match: modes and maps, quick play, rooms with and without a password, games on the
// local network, and a lost server.

#include "engine/net/rooms/realtime_network.h"
#include "game/items/inventory/item_manager.h"
#include "game/match/maps/map_card.h"
#include "game/match/matchmaking/connect_screen_controller.h"
#include "game/match/setup/match_scene_initializer.h"
#include "support/journey.h"

namespace quenzo {
namespace {

using MatchmakingJourney = Journey;

TestProfile AtTheConnectScreen() {
  return TrainedProfile().StartingIn("Connect");
}

// These journeys are about the way into a match, not about the match: where the network player has no prefab yet, a
// bare networked object stands in for it.
void StandInForTheNetworkPlayer() {
  if (Resources::Exists(MatchSceneInitializer::kNetworkPlayerPrefab, "prefab")) return;
  Resources::Define(MatchSceneInitializer::kNetworkPlayerPrefab, "prefab",
                    [] { return ContentNode::Parse("components: {NetworkView: {}}"); });
}

void AwaitModes(Game& game) {
  StandInForTheNetworkPlayer();
  game.WaitUntil("the mode choice", [] {
    const Ref<ConnectScreenController> screen = ConnectScreenController::instance;
    return screen && screen->selectedMapCard && !screen->layoutRunning;
  });
}

TEST_F(MatchmakingJourney, TheScreenOffersEachModesMaps) {
  Play(AtTheConnectScreen(), [](Game& game) {
    AwaitModes(game);
    game.Screenshot("connect_modes");
    game.Tap("FreeForAll");
    AwaitModes(game);
    EXPECT_EQ(ConnectScreenController::get_CurrentMode(), GameMode::kFreeForAll);
    game.Screenshot("connect_free_for_all");
  });
}

bool InMatch() {
  return PhotonNetwork::inRoom() && ItemManager::sharedManager && ItemManager::sharedManager->myNetworkPlayerObject &&
         MatchSceneInitializer::CurrentSetupObject;
}

std::string RoomName() {
  return PhotonNetwork::room()->name();
}

TEST_F(MatchmakingJourney, TwoPlayersWhoPressQuickPlayMeetInOneRoom) {
  const auto first = [](Game& game) {
    AwaitModes(game);
    game.Tap("QuickPlay");
    game.WaitUntil("the match", InMatch, 60);
    EXPECT_NE(game.Scene(), "Connect");
    game.Cue("first in", RoomName());
    game.WaitUntil("the second player", [] { return PhotonNetwork::otherPlayers().size() == 1; });
    game.Screenshot("quick_play_match");
    game.AwaitCue("met");
  };
  const auto second = [](Game& game) {
    const std::string room = game.AwaitCue("first in");
    AwaitModes(game);
    game.Tap("QuickPlay");
    game.WaitUntil("the match", InMatch, 60);
    EXPECT_EQ(RoomName(), room);
    game.WaitUntil("the first player", [] { return PhotonNetwork::otherPlayers().size() == 1; });
    game.Cue("met");
  };
  PlayTogether({{AtTheConnectScreen(), first}, {AtTheConnectScreen(), second}});
}

}  // namespace
}  // namespace quenzo
