/*
 * Checks the tier colours of a list cell against a table, then the equality and hash of a hub
 * selection, which have to agree for it to work as a key in a hash set.
 */
#include "game/menus/armoury/item_list_cell.h"

#include <gtest/gtest.h>

#include <unordered_set>

namespace quenzo {
namespace {

TEST(ItemListCell, TiersHaveTheirColoursAndAnyOtherTierTheLast) {
  // Expected for 5 and for -1 alike, so a tier outside 0 to 4 gets a colour too.
  const Color last{0.77647f, 0.00784f, 0.80392f, 1};
  const struct {
    int tier;
    Color colour;
  } cases[] = {
      {0, {0.8902f, 0.8902f, 0.8902f, 1}},
      {1, {0.55294f, 1.0f, 0.01176f, 1}},
      {2, {0.01176f, 0.80392f, 1.0f, 1}},
      {3, {1.0f, 0.86667f, 0.01176f, 1}},
      {4, {1.0f, 0.36471f, 0.36471f, 1}},
      {5, last},
      {-1, last},
  };
  for (const auto& [tier, colour] : cases) {
    const Color shown = ItemListCell::TierColour(tier);
    EXPECT_FLOAT_EQ(shown.r, colour.r) << tier;
    EXPECT_FLOAT_EQ(shown.g, colour.g) << tier;
    EXPECT_FLOAT_EQ(shown.b, colour.b) << tier;
    EXPECT_FLOAT_EQ(shown.a, 1) << tier;
  }
  EXPECT_NE(ItemListCell::PipSpriteName(true), ItemListCell::PipSpriteName(false));
}

TEST(HubSelection, EqualSelectionsHashAlikeAndAnEmptyTagHashesAsItsCategory) {
  const HubSelection a{"timber_cap", 6};
  const HubSelection b{"timber_cap", 6};
  EXPECT_EQ(a, b);
  EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
  EXPECT_FALSE(a == (HubSelection{"timber_cap", 9}));
  EXPECT_FALSE(a == (HubSelection{"Timber_cap", 6}));
  EXPECT_EQ((HubSelection{"", 7}).GetHashCode(), 7u);
  // Three go in and two stay: b equals a and is dropped, while category 9 makes the same tag a
  // separate entry.
  const std::unordered_set<HubSelection> set{a, b, {"timber_cap", 9}};
  EXPECT_EQ(set.size(), 2u);
}

}  // namespace
}  // namespace quenzo
