#include <gtest/gtest.h>

#include "engine/scene/frame_loop.h"
#include "engine/scene/resources.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "game/items/inventory/item_manager.h"
#include "game/match/matchmaking/match_mode_state.h"
#include "game/match/modes/team_side.h"
#include "game/match/network/match_network_player.h"
#include "game/match/network/result_table.h"
#include "game/match/results/match_result_table.h"
#include "game/match/results/match_table_screen.h"
#include "game/match/setup/match_scene_initializer.h"
#include "protocol/game_modes.h"

namespace quenzo {
namespace {

ResultRow Player(std::string name, int kills, bool local = false) {
  ResultRow row;
  row.name = std::move(name);
  row.kills = kills;
  row.isLocal = local;
  return row;
}

// In a team mode the local player's side stands on the left in blue and his rivals' on the right in red, whichever
// team he plays on; with no side yet both columns are grey.
TEST(ScoreTableColours, TheLocalPlayersSideIsBlueOnTheLeftOnEitherTeam) {
  MatchModeState::MarkOnlineMatch(GameMode::kCaptureTheFlag);
  MatchModeState::set_CurrentMode(GameMode::kCaptureTheFlag);
  const Ref<ItemManager> items = GameObject::Create("Items")->AddComponent<ItemManager>();
  ItemManager::sharedManager = items;
  const Ref<MatchNetworkPlayer> own = GameObject::CreateDormant("Own")->AddComponent<MatchNetworkPlayer>();
  items->myNetworkPlayer = own;
  const Ref<GameObject> screen = Instantiate(Resources::Load<GameObject>(MatchTableScreen::kPrefab));
  const Ref<MatchResultTable> table = screen->GetComponentInChildren<MatchResultTable>(true);
  ASSERT_TRUE(table);
  // The table as the screen shows it.
  for (Ref<Transform> shown = table->transform(); shown; shown = shown->parent())
    shown->gameObject()->SetActive(true);
  FrameLoop::Step();
  const auto name = [&](int row) {
    return table->transform()->Find("Teams/Row" + std::to_string(row) + "/Name")->GetComponent<UILabel>();
  };
  const auto badge = [&](const char* total) {
    return std::string(table->transform()->Find(total)->GetComponent<UISprite>()->spriteName());
  };
  const auto blue = [](const Color& colour) { return colour.b > colour.r; };

  for (const int mySide : {TeamSide::kBlue, TeamSide::kRed}) {
    ResultTable standings;
    standings.sides[mySide] = {Player("Me", 3, true), Player("Mate", 2)};
    standings.sides[TeamSide::Opposite(mySide)] = {Player("Rival", 4)};
    own->resultTable = standings;
    table->ShowFinal();
    EXPECT_EQ(name(0)->text(), "Me") << mySide;
    EXPECT_EQ(name(0)->color(), Color::white) << "his own row is white, on side " << mySide;
    EXPECT_EQ(name(1)->text(), "Mate") << mySide;
    EXPECT_TRUE(blue(name(1)->color())) << "his mate on side " << mySide;
    EXPECT_EQ(name(6)->text(), "Rival") << mySide;
    EXPECT_FALSE(blue(name(6)->color())) << "his rival, when he is on side " << mySide;
    EXPECT_EQ(badge("Teams/LeftTotal"), "badge_blue") << mySide;
    EXPECT_EQ(badge("Teams/RightTotal"), "badge_red") << mySide;
  }
}

// Between two matches the rows stand on the sides taken for the next one, with what each player made in the last, and
// the counters are cleared for the next: each side's total is still what that side made in the match reported. Two
// who killed each other from opposite sides and now stand together do not make their new side's total 2.
TEST(ScoreTableColours, TheTotalsBetweenTwoMatchesAreTheSidesOfTheMatchReported) {
  MatchModeState::MarkOnlineMatch(GameMode::kTeamFight);
  MatchModeState::set_CurrentMode(GameMode::kTeamFight);
  const Ref<ItemManager> items = GameObject::Create("Items")->AddComponent<ItemManager>();
  ItemManager::sharedManager = items;
  const auto player = [](const char* name, int finishedOn, int takenNow) {
    const Ref<MatchNetworkPlayer> record = GameObject::CreateDormant(name)->AddComponent<MatchNetworkPlayer>();
    record->nickname = name;
    record->serverPlayerId = std::string("id-") + name;
    record->previousTeam = finishedOn;
    record->team = takenNow;
    record->kills = MatchNetworkPlayer::kReset;
    record->keptKills = 1;
    return record;
  };
  const Ref<MatchNetworkPlayer> own = player("Me", TeamSide::kBlue, TeamSide::kBlue);
  const Ref<MatchNetworkPlayer> rival = player("Rival", TeamSide::kRed, TeamSide::kBlue);
  const Ref<MatchNetworkPlayer> third = player("Third", TeamSide::kRed, TeamSide::kRed);
  third->keptKills = 3;
  items->myNetworkPlayer = own;
  MatchSceneInitializer::networkPlayers = {own, rival, third};

  ResultTable last;
  last.sides[TeamSide::kBlue] = {Player("Me", 1, true)};
  last.sides[TeamSide::kRed] = {Player("Third", 3), Player("Rival", 1)};
  for (std::vector<ResultRow>& side : last.sides) {
    for (ResultRow& row : side)
      row.serverPlayerId = "id-" + row.name;
  }
  // Red's total also holds the kill of one who has left since.
  last.teamTotals = {0, 1, 5};
  own->resultTable = last;

  const Ref<GameObject> screen = Instantiate(Resources::Load<GameObject>(MatchTableScreen::kPrefab));
  const Ref<MatchResultTable> table = screen->GetComponentInChildren<MatchResultTable>(true);
  ASSERT_TRUE(table);
  for (Ref<Transform> shown = table->transform(); shown; shown = shown->parent())
    shown->gameObject()->SetActive(true);
  FrameLoop::Step();
  ASSERT_TRUE(MatchTableScreen::instance);
  MatchTableScreen::instance->lastMatchShown = true;
  const auto text = [&](const std::string& path) {
    return std::string(table->transform()->Find(path)->GetComponent<UILabel>()->text());
  };

  table->ShowFinal();
  EXPECT_EQ(text("Teams/LeftTotal/Value"), "1") << "the result's own side";
  EXPECT_EQ(text("Teams/RightTotal/Value"), "5") << "the result's other side";

  table->RefreshLive();
  ASSERT_EQ(text("Teams/Row1/Name"), "Rival") << "the rival stands on the local player's side for the next match";
  EXPECT_EQ(text("Teams/LeftTotal/Value"), "1") << "blue's total of the last match, between the matches";
  EXPECT_EQ(text("Teams/RightTotal/Value"), "5") << "red's total of the last match, between the matches";
  // Red's column shows all its rows: it has no others row for the kills made on red by one who has changed sides.
  for (const char* row : {"Teams/Row7", "Teams/Row11"})
    EXPECT_FALSE(table->transform()->Find(row)->gameObject()->activeSelf()) << row;
  MatchSceneInitializer::networkPlayers.clear();
}

}  // namespace
}  // namespace quenzo
