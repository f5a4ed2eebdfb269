// Two players on one network play together from the menu's Local network button, with the real match: one hosts a
// game, the other finds it in the list and joins, and both play on one map, each seeing the other.

#include "engine/net/lan/local_network.h"
#include "game/core/definitions/global_definitions.h"
#include "game/core/flow/scene_loader.h"
#include "game/items/inventory/item_manager.h"
#include "game/match/player/player_controller.h"
#include "game/match/setup/match_scene_initializer.h"
#include "support/journey.h"

namespace quenzo {
namespace {

class LocalNetworkJourney : public Journey {};

bool InLanMatch() {
  return Network::peerType() != NetworkPeerType::Disconnected && ItemManager::sharedManager &&
         ItemManager::sharedManager->myNetworkPlayerObject && MatchSceneInitializer::CurrentSetupObject;
}

void PlayAtTheTable(Game& game) {
  game.Tap("Play", 60);
  game.WaitUntil("the body", [] { return static_cast<bool>(PlayerController::Local()); });
}

TEST_F(LocalNetworkJourney, TwoWindowsPlayALocalMatchFromTheMenu) {
  const auto host = [](Game& game) {
    game.Tap("Local network");
    game.WaitToSee("No games on this network yet. Create one, or wait for a friend's");
    game.Screenshot("local_network_empty");
    game.Tap("Rooms/Create");
    game.Tap("RoomName");
    game.Type("Kitchen");
    game.Screenshot("local_network_create");
    game.Tap("Bar/Go");
    game.WaitUntil("the match", InLanMatch, 60);
    EXPECT_TRUE(Network::isServer());
    game.Cue("hosting", SceneLoader::get_ActiveSceneName());
    PlayAtTheTable(game);
    game.WaitUntil("the guest's figure", [] { return MatchSceneInitializer::players.size() == 2; }, 60);
    game.Screenshot("local_network_host_match");
    game.Cue("host met");
    game.AwaitCue("guest met");
  };
  const auto guest = [](Game& game) {
    const std::string map = game.AwaitCue("hosting");
    game.Tap("Local network");
    game.WaitToSee("Kitchen");
    game.Screenshot("local_network_games");
    game.Tap("Kitchen");
    game.WaitUntil("the match", InLanMatch, 60);
    EXPECT_TRUE(Network::isClient());
    EXPECT_EQ(SceneLoader::get_ActiveSceneName(), map);
    PlayAtTheTable(game);
    game.WaitUntil("the host's figure", [] { return MatchSceneInitializer::players.size() == 2; }, 60);
    game.Screenshot("local_network_guest_match");
    game.Cue("guest met");
    game.AwaitCue("host met");
  };
  PlayTogether({{TrainedProfile(), host}, {TrainedProfile(), guest}});
}

}  // namespace
}  // namespace quenzo
