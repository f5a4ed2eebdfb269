#include <gtest/gtest.h>

#include "game/items/inventory/item_manager.h"
#include "game/match/modes/team_side.h"
#include "game/match/network/match_network_player.h"
#include "game/match/player/flag_carrier.h"
#include "game/match/player/player_controller.h"
#include "game/match/setup/match_scene_initializer.h"

namespace quenzo {
namespace {

// A player moved to the other side by the balance drops the flag it carried and looks for its new base.
TEST(MatchNetworkPlayer, ASwitchToTheOtherSideLeavesTheOldSidesFlagAndBaseBehind) {
  const auto body = InstantiateDormant(Resources::Load<GameObject>(PlayerController::kPrefab));
  const Ref<PlayerController> player = body->GetComponentInChildren<PlayerController>(true);
  ItemManager::sharedManager = GameObject::Create("Items")->AddComponent<ItemManager>();
  PlayerController::SetLocal(player);
  const Ref<MatchNetworkPlayer> participant =
      InstantiateDormant(Resources::Load<GameObject>(MatchNetworkPlayer::kPrefab))->GetComponent<MatchNetworkPlayer>();
  participant->team = TeamSide::kBlue;
  player->set_Team(TeamSide::kBlue);
  player->flagCarrier->carryingFlag = true;
  player->flagCarrier->ownFlagBase = GameObject::Create("BlueBase");
  MatchSceneInitializer::teamOnePlayers = {player};

  participant->SwitchTeam();
  EXPECT_EQ(participant->team, 2);
  EXPECT_EQ(player->get_Team(), 2);
  EXPECT_FALSE(player->flagCarrier->carryingFlag);
  EXPECT_FALSE(player->flagCarrier->ownFlagBase);
  EXPECT_TRUE(MatchSceneInitializer::teamOnePlayers.empty());
  EXPECT_EQ(MatchSceneInitializer::teamTwoPlayers, std::vector<Ref<PlayerController>>{player});
  MatchSceneInitializer::teamTwoPlayers.clear();
  ItemManager::sharedManager = nullptr;
}

}  // namespace
}  // namespace quenzo
