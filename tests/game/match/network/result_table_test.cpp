#include "game/match/network/result_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace quenzo {
namespace {

ResultRow Row(std::string name, std::string id, int kills, bool local = false) {
  return {
      .name = std::move(name), .score = kills * 40, .kills = kills, .serverPlayerId = std::move(id), .isLocal = local};
}

// As the table between matches reads him before he has taken a side for the next one: on the side he finished on.
ResultRow YetToTakeASide(ResultRow row) {
  row.sideToTake = true;
  return row;
}

// Each side as "name kills", joined by commas.
std::string Side(const ResultTable& table, size_t side) {
  std::string line;
  for (const ResultRow& row : table.sides.at(side))
    line += (line.empty() ? "" : ", ") + row.name + " " + std::to_string(row.kills);
  return line;
}

// Between two matches the last one's standings stay for those still in the room: one who has taken his side for the
// next match shows on it with what he scored in the last; another who has yet to take one waits without a side, and
// the local player stands where he finished until he takes his; one who has left the room is gone, wherever he
// finished; whoever came since has no score, on the side he has taken or waiting without one.
TEST(ResultTable, BetweenMatchesTheLastMatchsPlayersStayAndNewcomersWait) {
  ResultTable last;
  last.sides[1] = {Row("Newcomer", "7", 2, true), Row("Rookie", "-1", 0)};
  last.sides[2] = {Row("Bandit", "9", 1), Row("Rookie", "-1", 1)};

  struct Case {
    const char* what;
    ResultTable now;
    const char* blue;
    const char* red;
    const char* waiting;
  };
  ResultTable alone;
  alone.sides[1] = {Row("Newcomer", "7", 2, true)};
  ResultTable wentOn;
  wentOn.sides[0] = {Row("Newcomer", "7", 2, true)};
  wentOn.sides[1] = {Row("Bandit", "9", 0), Row("Rookie", "-1", 0)};
  wentOn.sides[2] = {Row("Rookie", "-1", 0)};
  ResultTable joined;
  joined.sides[0] = {Row("Newcomer", "7", 2, true), Row("Rookie", "-1", 0),   Row("Rookie", "-1", 3),
                     Row("Rookie", "-1", 0),        Row("Stranger", "12", 4), Row("Bandit", "9", 0)};
  ResultTable sided;
  sided.sides[1] = {Row("Stranger", "12", 4)};
  sided.sides[2] = {Row("Newcomer", "7", 0, true), Row("Rookie", "-1", 0), Row("Bandit", "9", 0),
                    Row("Rookie", "-1", 0)};
  ResultTable switched;
  switched.sides[1] = {YetToTakeASide(Row("Rookie", "-1", 0))};
  switched.sides[2] = {Row("Newcomer", "7", 0, true), YetToTakeASide(Row("Bandit", "9", 0)),
                       YetToTakeASide(Row("Rookie", "-1", 0))};
  // The other Rookie and Bandit left the room, one of them from the side that the local player has taken since.
  ResultTable mateLeft;
  mateLeft.sides[2] = {Row("Newcomer", "7", 0, true), Row("Rookie", "-1", 0)};
  ResultTable yetToTake;
  yetToTake.sides[1] = {YetToTakeASide(Row("Newcomer", "7", 0, true)), YetToTakeASide(Row("Rookie", "-1", 0))};
  yetToTake.sides[2] = {Row("Bandit", "9", 0), Row("Rookie", "-1", 0)};
  const Case cases[] = {
      {"the local player took the other side while the others read the result", switched, "", "Newcomer 2",
       "Rookie 0, Bandit 1, Rookie 1"},
      {"the local player has yet to take a side and a rival has taken his", yetToTake, "Newcomer 2",
       "Bandit 1, Rookie 1", "Rookie 0"},
      {"the others have left", alone, "Newcomer 2", "", ""},
      {"the local player changed sides and his rival left", mateLeft, "", "Newcomer 2, Rookie 0", ""},
      {"two have taken sides for the next match", wentOn, "Newcomer 2, Rookie 0, Bandit 1", "Rookie 1", ""},
      {"a third of the same name and a stranger have joined", joined, "Newcomer 2, Rookie 0", "Bandit 1, Rookie 1",
       "Rookie 0, Stranger 0"},
      {"the local player changed sides and a stranger took one", sided, "Stranger 0",
       "Newcomer 2, Rookie 0, Bandit 1, Rookie 1", ""},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    const ResultTable table = ResultTable::BetweenMatches(last, test.now);
    EXPECT_EQ(Side(table, 1), test.blue);
    EXPECT_EQ(Side(table, 2), test.red);
    EXPECT_EQ(Side(table, 0), test.waiting);
    int locals = 0;
    for (const std::vector<ResultRow>& side : table.sides)
      locals += static_cast<int>(std::ranges::count_if(side, [](const ResultRow& row) { return row.isLocal; }));
    EXPECT_EQ(locals, 1);
    EXPECT_TRUE(table.sides[std::ranges::any_of(table.sides[1], &ResultRow::isLocal) ? 1 : 2][table.localPlace].isLocal)
        << "the local player's place";
  }
  EXPECT_TRUE(ResultTable{}.IsEmpty());
  EXPECT_FALSE(last.IsEmpty());
}

// In play, one who still reads the last match's result, with no side taken for this one, waits without a side rather
// than stand on the side he finished on; the local player and those who have taken theirs stay where they are.
TEST(ResultTable, InPlayOneWhoHasYetToTakeASideWaits) {
  ResultTable now;
  now.sides[1] = {Row("Newcomer", "7", 1, true), YetToTakeASide(Row("Rookie", "-1", 0))};
  now.sides[2] = {YetToTakeASide(Row("Bandit", "9", 0)), Row("Stranger", "12", 2)};
  const ResultTable table = now.WithSidesTaken();
  EXPECT_EQ(Side(table, 1), "Newcomer 1");
  EXPECT_EQ(Side(table, 2), "Stranger 2");
  EXPECT_EQ(Side(table, 0), "Rookie 0, Bandit 0");
  EXPECT_EQ(table.localPlace, 0);
  ResultTable late;
  late.sides[2] = {Row("Stranger", "12", 2), YetToTakeASide(Row("Newcomer", "7", 1, true))};
  EXPECT_EQ(Side(late.WithSidesTaken(), 2), "Stranger 2, Newcomer 1");
  EXPECT_EQ(late.WithSidesTaken().localPlace, 1);
}

// A rival whom the last match brought to a new level shows that level between matches, beside what he scored in it.
TEST(ResultTable, BetweenMatchesEachLineShowsTheLevelThePlayerHasNow) {
  ResultTable last;
  last.sides[1] = {Row("Newcomer", "7", 2, true)};
  last.sides[2] = {Row("Bandit", "9", 1), Row("Drifter", "4", 0)};
  for (ResultRow& row : last.sides[2])
    row.level = 1;
  ResultTable now;
  now.sides[0] = {Row("Newcomer", "7", 0, true), Row("Bandit", "9", 0)};
  now.sides[0][1].level = 2;
  const ResultTable table = ResultTable::BetweenMatches(last, now);
  ASSERT_EQ(Side(table, 2), "Bandit 1");
  EXPECT_EQ(table.sides[2][0].level, 2);
}

}  // namespace
}  // namespace quenzo
