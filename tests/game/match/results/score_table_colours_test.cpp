/*
 * Shows the final score table twice, with the local player first on the blue side and then on the
 * red, and checks which column and colour each name gets. ShowFinal takes no argument, so the
 * standings reach the table through shared state: the item manager's network player holds them.
 * That link and the match mode are therefore set before the table is shown.
 */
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
  // The true lets the search find the table even while it is switched off.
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
  // White and grey have equal blue and red, so neither counts as blue; the own row is compared
  // with white instead.
  const auto blue = [](const Color& colour) { return colour.b > colour.r; };

  for (const int mySide : {TeamSide::kBlue, TeamSide::kRed}) {
    ResultTable standings;
    standings.sides[mySide] = {Player("Me", 3, true), Player("Mate", 2)};
    // The rival's 4 kills beat the local player's 3, yet he must stay in the right column, whose
    // first row is Row6.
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

}  // namespace
}  // namespace quenzo
