/*
 * Checks how the carousel finds the card in the middle, sizes cards by their distance from it, and
 * chooses which steps of an armour chain to list. The first two are plain arithmetic on offsets.
 * The chain test reads ownership from Storage, which keeps what was written, so its steps are
 * bought in chain order with the expectations in between.
 */
#include "game/menus/armoury/armoury_carousel.h"

#include <gtest/gtest.h>

#include "game/items/wear/item_category.h"
#include "game/items/wear/item_category_table.h"
#include "game/menus/armoury/wear_lists.h"
#include "game/progression/league/rank_progress.h"
#include "game/storage/storage.h"

namespace quenzo {
namespace {

// The index is the offset divided by minus the cell width, rounded and held within 0 to kCards -
// 1. An offset of -280 gives 1.4 and card 1, -300 gives 1.5 and card 2, and -500 gives 2.5 and
// card 2 as well.
TEST(ArmouryCarousel, TheScrollOffsetChoosesTheCardInTheMiddle) {
  constexpr float kCell = 200;
  constexpr int kCards = 5;
  const struct {
    float x;
    int index;
  } cases[] = {
      {10, 0},  // right of the first card
      {0, 0},
      {-kCell, 1},                       // each card's own place
      {-1.4f * kCell, 1},                // nearer the second
      {-1.5f * kCell, 2},                // half way rounds to even
      {-2.5f * kCell, 2},                // and here down
      {-kCell * kCards - 1, kCards - 1}  // past the last card
  };
  for (const auto& [x, index] : cases)
    EXPECT_EQ(ArmouryCarousel::IndexAtOffset(x, kCell, kCards), index) << x;
}

// The size falls evenly from 1 in the middle to 0.65 at a third of the half width, here 100, so 50
// gives 0.825.
TEST(ArmouryCarousel, CardsGrowTowardsTheMiddleAndVanishFarFromIt) {
  constexpr float kHalf = 300;
  const float inner = kHalf / 3;
  EXPECT_FLOAT_EQ(ArmouryCarousel::Expansion(0, kHalf, 0.5f), 1);
  EXPECT_FLOAT_EQ(ArmouryCarousel::Expansion(inner, kHalf, 0.5f), 0.65f);
  EXPECT_FLOAT_EQ(ArmouryCarousel::Expansion(inner / 2, kHalf, 0.5f), 0.825f);
  // Between the inner ring and the far edge it falls towards the smallest scale.
  EXPECT_NEAR(ArmouryCarousel::Expansion(200, kHalf, 0.5f), 0.5f + (1 - 100.f / 300) * 0.15f, 1e-5);
  // At 225 the card is gone at one stroke: at 200 it still had a size of 0.6.
  EXPECT_FLOAT_EQ(ArmouryCarousel::Expansion(kHalf * 0.75f, kHalf, 0.5f), 0);
  EXPECT_FLOAT_EQ(ArmouryCarousel::Expansion(1000, kHalf, 0.5f), 0);
}

// The first armour chain of three or more steps.
ItemCategoryTable::Tags ArmourChain() {
  for (const ItemCategoryTable::Tags& chain : ItemCategoryTable::chainsByCategory().at(ItemCategory::kArmour)) {
    // The first step must need no rank, since the test expects to see it with nothing owned.
    if (chain.size() >= 3 && ItemCategoryTable::GetRequiredRank(chain[0], ItemCategory::kArmour) <= 0) return chain;
  }
  // An empty chain stops the test at its size check, before chain[0] is read.
  return {};
}

// Feeds in only the first three steps, in chain order, so a fourth step never appears in the list.
std::vector<std::string> Shown(const ItemCategoryTable::Tags& chain, bool asModels) {
  std::vector<std::string> list;
  for (size_t step = 0; step < 3; ++step) {
    if (asModels) {
      ArmouryCarousel::AddIfChainStepShown(list, chain[step], ItemCategory::kArmour);
    } else {
      ArmouryCarousel::AddTagIfChainStepShown(chain[step], ItemCategory::kArmour, list);
    }
  }
  return list;
}

TEST(ArmouryCarousel, AChainShowsItsLastOwnedStepAndTheNextOne) {
  const ItemCategoryTable::Tags chain = ArmourChain();
  ASSERT_GE(chain.size(), 3u);
  const std::string& a = chain[0];
  const std::string& b = chain[1];
  const std::string& c = chain[2];
  EXPECT_EQ(Shown(chain, true), std::vector<std::string>{a}) << "nothing owned: the first step";
  Storage::SetInt(a, 1);
  EXPECT_EQ(Shown(chain, true), (std::vector<std::string>{a, b}));
  EXPECT_EQ(Shown(chain, false), std::vector<std::string>{a}) << "tags show no step to buy after an owned one";
  Storage::SetInt(b, 1);
  EXPECT_EQ(Shown(chain, true), (std::vector<std::string>{b, c}));
  Storage::SetInt(c, 1);
  EXPECT_EQ(Shown(chain, true).back(), c);
  // Only the sign counts: negative when the first tag comes earlier in the chain. A tag that is in
  // no chain compares as 0.
  EXPECT_LT(WearLists::CompareChainPositions(ItemCategory::kArmour, a, c), 0);
  EXPECT_GT(WearLists::CompareChainPositions(ItemCategory::kArmour, c, b), 0);
  EXPECT_EQ(WearLists::CompareChainPositions(ItemCategory::kArmour, a, "no_such_armour"), 0);
}

}  // namespace
}  // namespace quenzo
