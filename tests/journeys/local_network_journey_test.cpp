// Two players on one network play together from the menu's Local network button, with the real match: one hosts a
// game, the other finds it in the list and joins, and both play on one map, each seeing the other.

#include "engine/net/lan/local_network.h"
#include "game/core/flow/scene_loader.h"
#include "support/first_steps.h"
#include "support/journey.h"

namespace quenzo {
namespace {

class LocalNetworkJourney : public Journey {};

TEST_F(LocalNetworkJourney, TwoWindowsPlayALocalMatchFromTheMenu) {
  const auto host = [](Game& game) {
    HostALocalGame(game, "Kitchen");
    EXPECT_TRUE(Network::isServer());
    game.Cue("hosting", SceneLoader::get_ActiveSceneName());
    PlayAtTheTable(game);
    game.Screenshot("local_network_host_match");
    game.Cue("host met");
    game.AwaitCue("guest met");
  };
  const auto guest = [](Game& game) {
    const std::string map = game.AwaitCue("hosting");
    JoinALocalGame(game, "Kitchen");
    EXPECT_TRUE(Network::isClient());
    EXPECT_EQ(SceneLoader::get_ActiveSceneName(), map);
    PlayAtTheTable(game);
    game.Screenshot("local_network_guest_match");
    game.Cue("guest met");
    game.AwaitCue("host met");
  };
  PlayTogether({{TrainedProfile(), host}, {TrainedProfile(), guest}});
}

}  // namespace
}  // namespace quenzo
