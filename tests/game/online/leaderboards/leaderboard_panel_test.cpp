/*
 * Runs the leaderboard panel from its prefab and reads what its labels, rows and tabs show after a
 * reply. A reply goes as text into LeaderboardPanelData, and a few frames later the panel's grids
 * hold the resulting rows. The nickname, the account id and a kept reply come from PlayerPrefs and
 * Storage, so they must be written before a panel is made. The last test needs no panel and checks
 * the sample lists.
 */
#include "game/online/leaderboards/leaderboard_panel.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/device/player_prefs.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/resources.h"
#include "engine/ui/controls/ui_button.h"
#include "engine/ui/layout/ui_grid.h"
#include "engine/ui/layout/ui_scroll_view.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "game/localization/localizer.h"
#include "game/online/leaderboards/leaderboard_entry_view.h"
#include "game/online/leaderboards/leaderboard_panel_data.h"
#include "game/online/leaderboards/leaderboard_sample_filler.h"
#include "game/online/profile/profile_window.h"
#include "game/online/services/online_services.h"
#include "game/storage/storage.h"

namespace quenzo {
namespace {

constexpr char kPanelPrefab[] = "online/leaderboards/leaderboard_panel";

// Follows the grid's child order, which is the order on screen, and includes blank rows. Each
// child must carry a LeaderboardEntryView.
std::vector<std::string> Names(const Ref<UIGrid>& grid) {
  std::vector<std::string> names;
  for (const Ref<Transform>& row : grid->GetChildList())
    names.push_back(row->GetComponent<LeaderboardEntryView>()->nicknameLabel->text());
  return names;
}

// A missing label reads as no text, so a check on it fails cleanly and the test run does not
// crash.
std::string Text(const Ref<UILabel>& label) {
  return label ? label->text() : "";
}

// A panel with its data, as the friends screen has it, for the player "Me" with the id 7.
class LeaderboardPanelTest : public ::testing::Test {
 protected:
  // The nickname and id are stored first, because the panel already fills its friends list while
  // MakePanel steps the frames.
  void SetUp() override {
    PlayerPrefs::SetString(ProfileWindow::kNicknameKey, "Me");
    Storage::SetString(OnlineServices::accountIdKey, "7");
    object = MakePanel();
    panel = object->GetComponent<LeaderboardPanel>();
    data = object->GetComponent<LeaderboardPanelData>();
  }
  // Destroys whichever panel the test held last. Clearing PlayerPrefs also drops a kept reply,
  // which the next test's panel would otherwise show. The id in Storage is written afresh by
  // SetUp.
  void TearDown() override {
    DestroyImmediate(object);
    PlayerPrefs::DeleteAll();
  }
  static Ref<GameObject> MakePanel() {
    const Ref<GameObject> made = Instantiate(Resources::Load<GameObject>(kPanelPrefab));
    // The data component is added before the object is activated, so that it is there when the
    // panel starts.
    made->AddComponent<LeaderboardPanelData>();
    made->SetActive(true);
    Settle();
    return made;
  }
  // Steps six frames so that work the components put off to a later frame is done before anything
  // is read.
  static void Settle() {
    for (int frame = 0; frame < 6; ++frame)
      FrameLoop::Step();
  }
  void Show(const std::string& reply) {
    data->ParseReply(reply);
    Settle();
  }

  // The three belong together: a test that makes a new panel has to fetch the components it uses
  // again, since the old references belong to the destroyed object.
  Ref<GameObject> object;
  Ref<LeaderboardPanel> panel;
  Ref<LeaderboardPanelData> data;
};

TEST_F(LeaderboardPanelTest, WithoutAKeptReplyTheFriendsShowThePlayerFirstOverEightBlankRows) {
  const std::vector<std::string> names = Names(panel->friendsGrid);
  ASSERT_EQ(names.size(), 9u);
  // Searches within the label and does not compare it whole, so text set around the nickname does
  // no harm.
  EXPECT_NE(names[0].find("Me"), std::string::npos);
  for (size_t i = 1; i < names.size(); ++i)
    EXPECT_EQ(names[i], "") << i;
  // A blank row shows no level badge of its own; the player's row does.
  const std::vector<Ref<Transform>> rows = panel->friendsGrid->GetChildList();
  EXPECT_TRUE(rows[0]->GetComponent<LeaderboardEntryView>()->levelIcon->enabled());
  for (size_t i = 1; i < rows.size(); ++i)
    EXPECT_FALSE(rows[i]->GetComponent<LeaderboardEntryView>()->levelIcon->enabled()) << i;
  // Blank rows fill up a list that has been delivered or, for friends, holds the player. The
  // league has neither yet and stays without rows.
  EXPECT_TRUE(Names(panel->leagueGrid).empty());
  EXPECT_TRUE(panel->leaguePlaceholder) << "the league's placeholder stays until a league list comes";
  EXPECT_EQ(panel->get_SelectedTab(), LeaderboardPanel::kLeagueTab);
}

TEST_F(LeaderboardPanelTest, AReplyFillsEachListOutToNineRowsAndRanksThePlayerAmongHisFriends) {
  // The player is absent from both lists. He is added to the friends, which makes four rows and
  // five blank ones, but not to the league, which gets three rows and six blank ones.
  Show(R"({"friends": [{"id": "1", "nickname": "Ann", "score": 50}, {"id": "2", "nickname": "Bob", "score": 5},
                       {"id": "3", "nickname": "Cy", "score": 40}],
           "leagueList": [{"id": "4", "nickname": "Dee", "score": 9}, {"id": "5", "nickname": "Eve", "score": 8},
                          {"id": "6", "nickname": "Fay", "score": 7}],
           "profile": {"score": 33}})");
  const std::vector<std::string> friends = Names(panel->friendsGrid);
  ASSERT_EQ(friends.size(), 9u);
  EXPECT_EQ(friends[0], "Ann");
  EXPECT_EQ(friends[1], "Cy");
  EXPECT_EQ(friends[2], "Bob");
  // The profile's 33 points do not count here: with them he would stand above Bob, who has 5.
  EXPECT_NE(friends[3].find("Me"), std::string::npos) << "the player, with no points, is ranked last";
  EXPECT_EQ(friends[4], "");
  const std::vector<std::string> league = Names(panel->leagueGrid);
  ASSERT_EQ(league.size(), 9u);
  EXPECT_EQ(league[0], "Dee");
  EXPECT_EQ(league[3], "");
  EXPECT_FALSE(panel->leaguePlaceholder);
  // The clans' placeholder goes as well, although this reply carries no clans.
  EXPECT_FALSE(panel->clansPlaceholder);
  // Off the league list, the player's own place shows under it, with the profile's points and no place.
  ASSERT_TRUE(panel->ownPlayerRow->gameObject()->activeSelf());
  EXPECT_NE(Text(panel->ownPlayerRow->scoreLabel).find("33"), std::string::npos);
  EXPECT_NE(Text(panel->ownPlayerRow->rankLabel).find(Localizer::get_TermNoRankText()), std::string::npos);
  EXPECT_FALSE(panel->ownClanRow->gameObject()->activeSelf()) << "no clan, no clan row";
}

TEST_F(LeaderboardPanelTest, ALongListIsNotCutAndScrollsWhereNineRowsDoNot) {
  std::string rows;
  for (int i = 0; i < 12; ++i)
    rows += (i ? "," : "") + fmt::format(R"({{"id": "{}", "nickname": "P{}", "score": {}}})", 100 + i, i, 50 - i);
  // The thirteenth row has the player's own id, 7, which is what keeps the separate row under the
  // list hidden.
  Show(R"({"leagueList": [)" + rows + R"(, {"id": "7", "nickname": "Me", "score": 1}], "friends": []})");
  EXPECT_EQ(Names(panel->leagueGrid).size(), 13u);
  EXPECT_TRUE(panel->leagueScroll->enabled());
  EXPECT_FALSE(panel->ownPlayerRow->gameObject()->activeSelf()) << "the player is on the list";
  // An empty friends list still gets the player and eight blank rows, and nine rows fit without
  // scrolling.
  EXPECT_EQ(Names(panel->friendsGrid).size(), 9u);
  EXPECT_FALSE(panel->friendsScroll->enabled());
  EXPECT_FALSE(panel->loadingIndicator->gameObject()->activeSelf());
}

TEST_F(LeaderboardPanelTest, TheOwnClanRowShowsOnlyForAClanWithoutAPlace) {
  // The clan list is empty here, so it is the rank in the clan's profile that hides the row, not a
  // search through the list.
  Show(R"({"clans": [], "clanProfile": {"name": "Owls", "score": 12, "rank": 3}})");
  EXPECT_FALSE(panel->ownClanRow->gameObject()->activeSelf()) << "a ranked clan is on its list";
  Show(R"({"clans": [], "clanProfile": {"name": "Owls", "score": 12}})");
  ASSERT_TRUE(panel->ownClanRow->gameObject()->activeSelf());
  EXPECT_NE(Text(panel->ownClanRow->nicknameLabel).find("Owls"), std::string::npos);
  EXPECT_NE(Text(panel->ownClanRow->scoreLabel).find("12"), std::string::npos);
  // Without a clan profile, the row left from the reply before must go away again.
  Show(R"({"clans": []})");
  EXPECT_FALSE(panel->ownClanRow->gameObject()->activeSelf());
}

TEST_F(LeaderboardPanelTest, ABadReplyOrAMissingIdLeavesThePanelAsItWas) {
  Show(R"({"leagueList": [{"id": "4", "nickname": "Dee", "score": 9}]})");
  // The three fail at different points: text that is no JSON, JSON that is no object, and an
  // object without lists. The last shows that a missing list does not empty the one on screen.
  for (const std::string reply : {"not json", "[1, 2]", "{}"}) {
    Show(reply);
    EXPECT_EQ(Names(panel->leagueGrid).at(0), "Dee") << reply;
  }
  // Without an id nothing at all is shown: neither lists nor the placeholder.
  DestroyImmediate(object);
  Storage::SetString(OnlineServices::accountIdKey, "");
  // A kept reply is supplied on purpose, so that the empty grids can only come from the missing
  // id.
  PlayerPrefs::SetString(LeaderboardPanelData::kCacheKey, R"({"leagueList": []})");
  object = MakePanel();
  panel = object->GetComponent<LeaderboardPanel>();
  EXPECT_TRUE(Names(panel->friendsGrid).empty());
  EXPECT_TRUE(Names(panel->leagueGrid).empty());
}

TEST_F(LeaderboardPanelTest, AKeptReplyIsShownAtTheNextStart) {
  // Goes through TakeReply, which keeps the reply for later starts. The old panel is destroyed, so
  // the new one can only have it from what was kept.
  data->TakeReply(R"({"leagueList": [{"id": "4", "nickname": "Dee", "score": 9}]})");
  DestroyImmediate(object);
  object = MakePanel();
  EXPECT_EQ(Names(object->GetComponent<LeaderboardPanel>()->leagueGrid).at(0), "Dee");
}

TEST_F(LeaderboardPanelTest, ATabShowsItsPageAndCannotBeTappedAgain) {
  for (const int tab : {LeaderboardPanel::kClansTab, LeaderboardPanel::kFriendsTab}) {
    panel->SelectTab(tab);
    // The pages and buttons must stand in the order of the tab constants, as the loop compares
    // their index with the tab.
    const Ref<Transform> pages[] = {panel->friendsPage, panel->leaguePage, panel->clansPage};
    const Ref<UIButton> tabs[] = {panel->friendsTab, panel->leagueTab, panel->clansTab};
    for (int t = 0; t < 3; ++t) {
      // A page is hidden by moving it aside to kHiddenX, so its position, not its active flag,
      // tells whether it shows.
      EXPECT_EQ(pages[t]->localPosition().x == LeaderboardPanel::kHiddenX, t != tab) << tab << " " << t;
      EXPECT_EQ(tabs[t]->isEnabled(), t != tab) << tab << " " << t;
    }
  }
  EXPECT_EQ(Text(panel->captionLabel), Localizer::Get("leaderboards.panel.players"));
}

TEST(LeaderboardSampleFiller, FillsTheFriendsByRuleAndMarksFourOwnRowsInTheLeague) {
  const LeaderboardEntries friends = LeaderboardSampleFiller::FriendsSample();
  ASSERT_EQ(friends.size(), 9u);
  // Each suffix is 13 * i followed by a 2: for i = 3 that is 39 and 2, so "392". That row also has
  // rank 5 * 3 + 3 = 18 and score 190 + 9 = 199.
  const char* names[] = {"02", "132", "262", "392", "522", "652", "782"};
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(friends[i]->get_Nickname(), std::string(LeaderboardSampleFiller::kNamePrefix) + names[i]);
    EXPECT_EQ(friends[i]->get_Rank(), 5 * i + 3);
    EXPECT_EQ(friends[i]->get_Score(), 190 + 3 * i);
    EXPECT_EQ(friends[i]->get_IsOwn(), i == 2);
  }
  // After the seven made-up rows the list is filled up with the shared empty record, which is
  // recognised by its address.
  EXPECT_TRUE(LeaderboardEntry::IsEmpty(friends[7]));
  const LeaderboardEntries league = LeaderboardSampleFiller::LeagueSample();
  ASSERT_EQ(league.size(), 42u);
  EXPECT_EQ(std::ranges::count_if(league, [](const auto& entry) { return entry->get_IsOwn(); }), 4);
}

}  // namespace
}  // namespace quenzo
