/*
 * Checks what a change of side does to the local player, and how a participant's place within its
 * own side is worked out. Both tests go through static state: the shared item manager and the
 * scene's player lists, with the mode flags added for the ranking. That state outlives a test, so
 * the lists, the manager and the flag mode are put back at the end.
 */
#include <gtest/gtest.h>

#include "game/items/inventory/item_manager.h"
#include "game/match/modes/team_side.h"
#include "game/match/network/match_network_player.h"
#include "game/match/network/participant_sides.h"
#include "game/match/player/flag_carrier.h"
#include "game/match/player/player_controller.h"
#include "game/match/setup/match_scene_initializer.h"
#include "game/match/state/mode_flags.h"

namespace quenzo {
namespace {

// A player moved to the other side by the balance drops the flag it carried and looks for its new base.
TEST(MatchNetworkPlayer, ASwitchToTheOtherSideLeavesTheOldSidesFlagAndBaseBehind) {
  const auto body = InstantiateDormant(Resources::Load<GameObject>(PlayerController::kPrefab));
  // The body is dormant, so the search has to include inactive objects, which is what the true
  // argument asks for.
  const Ref<PlayerController> player = body->GetComponentInChildren<PlayerController>(true);
  ItemManager::sharedManager = GameObject::Create("Items")->AddComponent<ItemManager>();
  PlayerController::SetLocal(player);
  const Ref<MatchNetworkPlayer> participant =
      InstantiateDormant(Resources::Load<GameObject>(MatchNetworkPlayer::kPrefab))->GetComponent<MatchNetworkPlayer>();
  participant->team = TeamSide::kBlue;
  player->set_Team(TeamSide::kBlue);
  player->flagCarrier->carryingFlag = true;
  player->flagCarrier->ownFlagBase = GameObject::Create("BlueBase");
  // The player starts on the first side's list, so that the switch has an entry to move and not
  // just one to add.
  MatchSceneInitializer::teamOnePlayers = {player};

  participant->sides->SwitchTeam();
  EXPECT_EQ(participant->team, 2);
  EXPECT_EQ(player->get_Team(), 2);
  EXPECT_FALSE(player->flagCarrier->carryingFlag);
  // The only base made here is the old side's, so the reference must end up empty instead of still
  // pointing at it.
  EXPECT_FALSE(player->flagCarrier->ownFlagBase);
  EXPECT_TRUE(MatchSceneInitializer::teamOnePlayers.empty());
  // Comparing the whole list also proves that the player was added once and not twice.
  EXPECT_EQ(MatchSceneInitializer::teamTwoPlayers, std::vector<Ref<PlayerController>>{player});
  MatchSceneInitializer::teamTwoPlayers.clear();
  ItemManager::sharedManager = nullptr;
}

// The local player's place counts only those of its own side ranked above it: by score and then kills (kills first in
// the flag mode), and among equals those listed earlier.
TEST(MatchNetworkPlayer, ThePlaceCountsThoseOfTheSameSideRankedAbove) {
  struct Entry {
    int score, kills, team;
  };
  // The local field is an index into players, and place is the number ranked above, so 0 means
  // first.
  struct Case {
    const char* what;
    std::vector<Entry> players;
    size_t local;
    bool flags;
    int place;
  };
  // In the flag mode case the local player has 3 kills: the one with 4 ranks above, the one with
  // 90 points but 1 kill does not, so the place is 1. With sides mixed, only the 40 of side 1
  // stands above the local 30.
  const std::vector<Case> cases = {
      {"alone", {{5, 1, 0}}, 0, false, 0},
      {"by score", {{30, 0, 0}, {10, 9, 0}, {20, 1, 0}}, 1, false, 2},
      {"kills break a tie of scores", {{10, 2, 0}, {10, 3, 0}, {10, 1, 0}}, 0, false, 1},
      {"equals listed earlier come first", {{10, 2, 0}, {10, 2, 0}, {10, 2, 0}}, 2, false, 2},
      {"equals listed later come after", {{10, 2, 0}, {10, 2, 0}}, 0, false, 0},
      {"other sides are not counted", {{50, 5, 2}, {40, 0, 1}, {30, 0, 1}, {60, 0, 2}}, 2, false, 1},
      {"a side out of range counts as none", {{50, 5, 7}, {10, 0, 0}}, 1, false, 1},
      {"kills first in the flag mode", {{90, 1, 1}, {10, 4, 1}, {20, 3, 1}}, 2, true, 1},
  };
  ItemManager::sharedManager = GameObject::Create("Items")->AddComponent<ItemManager>();
  for (const Case& c : cases) {
    MatchSceneInitializer::networkPlayers.clear();
    for (const Entry& entry : c.players) {
      const Ref<MatchNetworkPlayer> player = GameObject::CreateDormant("Player")->AddComponent<MatchNetworkPlayer>();
      player->score = entry.score;
      player->kills = entry.kills;
      player->team = entry.team;
      MatchSceneInitializer::networkPlayers.push_back(player);
    }
    // A player gone from the scene leaves an empty entry, which ranks nowhere.
    MatchSceneInitializer::networkPlayers.insert(MatchSceneInitializer::networkPlayers.begin(), nullptr);
    // Set for each case, since the flag decides whether kills or score are compared first.
    ModeFlags::Current().isCaptureTheFlag = c.flags;
    // The empty entry put in front moves every player up by one, hence the + 1.
    ItemManager::sharedManager->myNetworkPlayer = MatchSceneInitializer::networkPlayers[c.local + 1];
    EXPECT_EQ(ItemManager::sharedManager->myNetworkPlayer->LocalPlace(), c.place) << c.what;
  }
  // The list still holds the last case's three players, and this participant is not among them.
  ItemManager::sharedManager->myNetworkPlayer = GameObject::CreateDormant("Away")->AddComponent<MatchNetworkPlayer>();
  EXPECT_EQ(ItemManager::sharedManager->myNetworkPlayer->LocalPlace(), 0) << "not listed";
  ModeFlags::Current().isCaptureTheFlag = false;
  MatchSceneInitializer::networkPlayers.clear();
  ItemManager::sharedManager = nullptr;
}

}  // namespace
}  // namespace quenzo
