#include "game/progression/skins/skins_memento.h"

#include <gtest/gtest.h>

#include "engine/scene/json_utility.h"

namespace quenzo {
namespace {

std::vector<std::string> IdsOf(const SkinsMemento& record) {
  std::vector<std::string> ids;
  for (const SkinMemento& skin : record.skins)
    ids.push_back(skin.id);
  return ids;
}

// A cape beats none whatever its date; between two capes, or two without, the later wins and a tie goes to the second.
TEST(SkinRecords, ACapeBeatsNoneAndOtherwiseTheLaterWins) {
  const struct {
    CapeMemento a;
    CapeMemento b;
    const char* won;
  } cases[] = {
      {{5, "YQ=="}, {9, ""}, "a"},  // The later has no picture.
      {{9, ""}, {5, "Yg=="}, "b"},
      {{9, "YQ=="}, {5, "Yg=="}, "a"},  // Both painted: the later.
      {{5, "YQ=="}, {5, "Yg=="}, "b"},  // A tie: the second.
      {{}, {}, "b"},
  };
  for (const auto& [a, b, won] : cases) {
    const CapeMemento merged = CapeMemento::Merge(a, b);
    EXPECT_EQ(merged, std::string(won) == "a" ? a : b) << a.ToString() << " against " << b.ToString();
  }
}

// What either side deleted is dropped, whichever side holds the skin; a skin of both sides keeps the first side's
// place and takes the second's picture; the skins new on the second side follow in its order.
TEST(SkinRecords, AMergeDropsWhatEitherDeletedAndTheSecondSideWinsASharedSkin) {
  const SkinsMemento a{false, {1, "YQ=="}, {{"1", "One", "YQ=="}, {"2", "Two", "YQ=="}, {"3", "Three", "YQ=="}}, {"4"}};
  const SkinsMemento b{true, {}, {{"4", "Four", "Yg=="}, {"2", "Two", "Yg=="}, {"5", "Five", "Yg=="}}, {"3", "4"}};
  const SkinsMemento merged = SkinsMemento::Merge(a, b);
  EXPECT_EQ(IdsOf(merged), (std::vector<std::string>{"1", "2", "5"}));
  EXPECT_EQ(merged.skins[1].png, "Yg==");
  EXPECT_EQ(merged.removedSkinIds, (std::vector<std::string>{"4", "3"}));
  EXPECT_TRUE(merged.conflictMerged);
  EXPECT_EQ(merged.cape, a.cape);
}

// Records compare by their cape and skins only; a record read from an empty object has nothing and no flag; the hash of
// a text runs over its UTF-16 units.
TEST(SkinRecords, RecordsCompareByCapeAndSkinsAndReadEmptyFromNothing) {
  const SkinsMemento painted{false, {3, "YQ=="}, {{"1", "One", "YQ=="}}, {}};
  SkinsMemento flagged = painted;
  flagged.conflictMerged = true;
  flagged.removedSkinIds = {"9"};
  EXPECT_EQ(painted, flagged);
  SkinsMemento repainted = painted;
  repainted.skins[0].png = "Yg==";
  EXPECT_NE(painted, repainted);

  const SkinsMemento empty = JsonUtility::FromJson<SkinsMemento>("{}");
  EXPECT_TRUE(empty.skins.empty());
  EXPECT_TRUE(empty.removedSkinIds.empty());
  EXPECT_EQ(empty.cape, CapeMemento{});
  EXPECT_FALSE(empty.conflictMerged);
  EXPECT_EQ(JsonUtility::FromJson<SkinsMemento>(JsonUtility::ToJson(painted)), painted);

  EXPECT_EQ(SkinMemento({"", "", "abc"}).GetHashCode(), 96354);
  EXPECT_EQ(CapeMemento({0, ""}).GetHashCode(), 0);
}

}  // namespace
}  // namespace quenzo
