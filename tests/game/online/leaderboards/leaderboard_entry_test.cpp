/*
 * Checks how leaderboard rows are read from JSON, ranked, and given their clan logo. ParseList
 * turns a reply into shared entries, AssignRanks orders them and writes their places, and
 * get_ClanLogoTexture decodes the logo text when asked and keeps the picture. Malformed data from
 * a reply gives blank or zero fields, while a wrong call throws.
 */
#include "game/online/leaderboards/leaderboard_entry.h"

#include <gtest/gtest.h>

#include "engine/base/bytes.h"
#include "engine/base/errors.h"
#include "engine/render/texture_2d.h"
#include "engine/scene/lifetime.h"
#include "game/core/json/json.h"
#include "support/log_watch.h"

namespace quenzo {
namespace {

// The default own id matches the numeric id 123 in the rows below, which is how a row is
// recognised as the player's.
LeaderboardEntries Parse(std::string_view text, const std::string& ownId = "123") {
  return LeaderboardEntry::ParseList(ownId, "list", Json::ParseOrNull(text));
}

// Gives a logo as entries hold it: a plain red square, encoded as PNG and then as Base64 text.
std::string LogoText(int side) {
  return Base64::Encode(Image::Filled(side, side, Color::red).EncodePng());
}

TEST(LeaderboardEntry, ListsWithoutObjectsAreEmpty) {
  for (const char* reply :
       {R"({})", R"({"list": null})", R"({"list": {}})", R"({"list": []})", R"({"list": ["a", 1, [], null]})"}) {
    EXPECT_TRUE(Parse(reply).empty()) << reply;
  }
  // An empty list name or a document without a value is the caller's mistake and throws, unlike
  // the odd replies above.
  EXPECT_THROW(LeaderboardEntry::ParseList("1", "", Json::ParseOrNull("{}")), ArgumentError);
  EXPECT_THROW(LeaderboardEntry::ParseList("1", "list", JsonValue()), ArgumentError);
}

TEST(LeaderboardEntry, RowsReadEachFieldFromItsKeys) {
  // Several keys can fill one field, and the order of preference matters: levelNumber 8 beats
  // level 7, and points 40 beats score 99. A row with only "name" uses it both as nickname and as
  // clan name. A nickname that is a number is not taken.
  const LeaderboardEntries rows = Parse(R"({"list": [
      {"id": 123, "level": "7", "nickname": "Ada", "score": 50, "logo": "abc", "clanName": "Owls"},
      {"id": "9", "level": 7, "levelNumber": 8, "points": "40", "score": 99},
      {"name": "Hawks", "score": 12},
      {"nickname": 5, "rating": "3"},
      "skipped"]})");
  ASSERT_EQ(rows.size(), 4u);

  EXPECT_EQ(rows[0]->get_Id(), "123");
  EXPECT_TRUE(rows[0]->get_IsOwn());
  EXPECT_EQ(rows[0]->get_Level(), 7);
  EXPECT_EQ(rows[0]->get_Nickname(), "Ada");
  EXPECT_EQ(rows[0]->get_Score(), 50);
  EXPECT_EQ(rows[0]->get_ClanLogo(), "abc");
  EXPECT_EQ(rows[0]->get_ClanName(), "Owls");

  EXPECT_FALSE(rows[1]->get_IsOwn());
  EXPECT_EQ(rows[1]->get_Level(), 8);
  EXPECT_EQ(rows[1]->get_Score(), 40);
  EXPECT_EQ(rows[1]->get_ClanName(), "");

  EXPECT_EQ(rows[2]->get_Nickname(), "Hawks");
  EXPECT_EQ(rows[2]->get_ClanName(), "Hawks");
  EXPECT_EQ(rows[2]->get_Id(), "");
  // A row without an id must not pass for the player's own.
  EXPECT_FALSE(rows[2]->get_IsOwn());

  EXPECT_EQ(rows[3]->get_Nickname(), "");
  EXPECT_EQ(rows[3]->get_Score(), 3);
}

TEST(LeaderboardEntry, AScoreThatIsNoNumberIsLoggedAndTheOtherKeysAreNotTried) {
  // Must be in place before the reply is parsed, as the error is logged during parsing.
  ExpectedErrors expected("score");
  // Since "points" is present, its failure settles the score at 0, and the readable 7 in "score"
  // is not used. The rest of the row is still read.
  const LeaderboardEntries rows = Parse(R"({"list": [{"points": "many", "score": 7, "nickname": "Bo"}]})");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0]->get_Score(), 0);
  EXPECT_EQ(rows[0]->get_Nickname(), "Bo");
}

TEST(LeaderboardEntry, RanksShareAPlaceForOneScoreAndTheHigherLevelComesFirst) {
  struct Case {
    std::vector<std::pair<int, int>> scoreAndLevel;
    std::vector<int> expectedLevels;
    std::vector<int> expectedPlaces;
  };
  // Equal scores share a place and the next place skips ahead: 50, 40, 40, 10 gives 1, 2, 2, 4,
  // with level 4 before level 3 among the two 40s. An entry with kNone as its score goes behind
  // those with points.
  const Case cases[] = {
      {{{30, 5}, {30, 9}, {20, 1}}, {9, 5, 1}, {1, 1, 3}},
      {{{10, 1}, {50, 2}, {40, 3}, {40, 4}}, {2, 4, 3, 1}, {1, 2, 2, 4}},
      {{{5, 3}, {5, 3}, {LeaderboardEntry::kNone, 9}}, {3, 3, 9}, {1, 1, 3}},
      {{}, {}, {}},
  };
  for (const Case& c : cases) {
    LeaderboardEntries entries;
    for (const auto& [score, level] : c.scoreAndLevel) {
      entries.push_back(std::make_shared<LeaderboardEntry>());
      entries.back()->set_Score(score);
      entries.back()->set_Level(level);
    }
    const LeaderboardEntries ranked = LeaderboardEntry::AssignRanks(entries);
    std::vector<int> levels;
    std::vector<int> places;
    for (const LeaderboardEntryPtr& entry : ranked) {
      levels.push_back(entry->get_Level());
      places.push_back(entry->get_Rank());
    }
    EXPECT_EQ(levels, c.expectedLevels);
    EXPECT_EQ(places, c.expectedPlaces);
  }
  // Equal levels keep their order.
  LeaderboardEntries twins = {std::make_shared<LeaderboardEntry>(), std::make_shared<LeaderboardEntry>()};
  // The entries are shared pointers, so this compares addresses: the same two objects come back,
  // unswapped and not copied.
  EXPECT_EQ(LeaderboardEntry::AssignRanks(twins), twins);
}

TEST(LeaderboardEntry, TheLogoIsDecodedOnceForEachTextAndAgainWhenDestroyed) {
  LeaderboardEntry entry;
  EXPECT_FALSE(entry.get_ClanLogoTexture());

  entry.set_ClanLogo(LogoText(8));
  const Ref<Texture2D> first = entry.get_ClanLogoTexture();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->filterMode, FilterMode::Point);
  // This is a newly built string with equal contents, so the kept texture must be matched by the
  // text itself, not by whether the setter was called.
  entry.set_ClanLogo(LogoText(8));
  EXPECT_EQ(entry.get_ClanLogoTexture(), first);

  entry.set_ClanLogo(LogoText(4));
  const Ref<Texture2D> second = entry.get_ClanLogoTexture();
  EXPECT_NE(second, first);
  EXPECT_EQ(second->width(), 4);

  // The logo text stays the same here, so comparing texts is not enough: the entry must also
  // notice that its kept texture is gone.
  DestroyImmediate(second);
  const Ref<Texture2D> rebuilt = entry.get_ClanLogoTexture();
  ASSERT_TRUE(rebuilt);
  EXPECT_NE(rebuilt, second);
}

TEST(LeaderboardEntry, AnyOtherPlayersLogoThatIsNoSmallPictureShowsNone) {
  for (const std::string& logo :
       {std::string("%%%"), std::string("bm9wZQ=="), std::string(100000, 'A'), LogoText(512)}) {
    LeaderboardEntry entry;
    entry.set_ClanLogo(logo);
    EXPECT_FALSE(entry.get_ClanLogoTexture());
  }
}

TEST(LeaderboardEntry, TheEmptyRecordIsKnownByItsAddress) {
  const LeaderboardEntryPtr& empty = LeaderboardEntry::get_Empty();
  EXPECT_EQ(empty, LeaderboardEntry::get_Empty());
  EXPECT_EQ(empty->get_Id(), "");
  // A new entry has blank fields too, but only the one shared object counts as empty, so code must
  // pass that object on and not a copy.
  EXPECT_FALSE(LeaderboardEntry::IsEmpty(std::make_shared<LeaderboardEntry>()));
  EXPECT_TRUE(LeaderboardEntry::IsEmpty(empty));
}

}  // namespace
}  // namespace quenzo
