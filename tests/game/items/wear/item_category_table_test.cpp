#include "game/items/wear/item_category_table.h"

#include <gtest/gtest.h>

#include "game/match/state/mode_flags.h"

namespace quenzo {
namespace {

using Cache = std::vector<std::pair<std::string, float>>;

// What the cache must hold after a refresh: each piece that gives armour once, those with one value first, at what
// the piece gives at that tier, or nothing in a last-standing match.
Cache Expected(int tierCap) {
  Cache expected;
  for (const auto& keys : {ItemCategoryTable::armourByTag().Keys(), ItemCategoryTable::armourByTierByTag().Keys()}) {
    for (const std::string& tag : keys) {
      if (std::ranges::find(expected, tag, &Cache::value_type::first) != expected.end()) continue;
      expected.emplace_back(tag,
                            ModeFlags::Current().isLastStanding ? 0 : ItemCategoryTable::GetItemStat(tag, tierCap));
    }
  }
  return expected;
}

Cache Held() {
  Cache held;
  for (const auto& [tag, armour] : ItemCategoryTable::armourCache)
    held.emplace_back(tag, armour);
  return held;
}

// A refresh fills every piece again, whatever was worn down or put in the cache before, at each tier and rule.
TEST(ItemCategoryTable, RefreshingTheArmourGivesEachPieceWhatItGivesAtTheTier) {
  const bool lastStanding = ModeFlags::Current().isLastStanding;
  ItemCategoryTable::armourCache = {{"not_a_piece", 7.f}};
  for (const bool alone : {false, true, false}) {
    ModeFlags::Current().isLastStanding = alone;
    for (const int tierCap : {0, 2, 5, 0}) {
      ItemCategoryTable::RefreshArmourCache(tierCap);
      const Cache expected = Expected(tierCap);
      ASSERT_FALSE(expected.empty());
      EXPECT_EQ(Held(), expected) << "tier " << tierCap << (alone ? ", last standing" : "");
      // Hits wear the pieces down until the next refresh.
      for (auto& [tag, armour] : ItemCategoryTable::armourCache)
        armour = -1;
    }
  }
  ItemCategoryTable::armourCache = {{"vest", 5.f}};
  ItemCategoryTable::RefreshArmourCache(1);
  EXPECT_EQ(Held(), Expected(1)) << "an entry that is no piece stayed";
  ModeFlags::Current().isLastStanding = lastStanding;
  ItemCategoryTable::armourCache = {};
}

}  // namespace
}  // namespace quenzo
