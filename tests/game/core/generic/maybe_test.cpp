/*
 * Checks that the helpers for possibly null pointers skip their callbacks when there is no object,
 * and that the sequence helpers cope with short input and lose no element. Callbacks add to a
 * counter, so a wrongly taken branch shows in the sum.
 */
#include "game/core/generic/maybe.h"

#include <gtest/gtest.h>

#include <memory>

#include "game/core/util/common_utils.h"

namespace quenzo {
namespace {

TEST(MaybeExtensions, AnAbsentObjectNeverReachesTheCallbacks) {
  const std::shared_ptr<int> none;
  const auto five = std::make_shared<int>(5);
  int runs = 0;
  EXPECT_EQ(MaybeExtensions::Apply(none, [&](auto&) { ++runs; }), nullptr);
  EXPECT_EQ(MaybeExtensions::Apply(five, [&](auto&) { ++runs; }), five);
  EXPECT_EQ(MaybeExtensions::ApplyOr(none, [&](auto&) { ++runs; }, [&] { runs += 10; }), nullptr);
  // Apply on five adds 1 and the fallback of ApplyOr adds 10; a callback run for none would push
  // the sum past 11.
  EXPECT_EQ(runs, 11);
  EXPECT_EQ(MaybeExtensions::Filter(five, [](auto& p) { return *p > 3; }), five);
  EXPECT_EQ(MaybeExtensions::Filter(five, [](auto& p) { return *p > 6; }), nullptr);
  EXPECT_FALSE(MaybeExtensions::Select(none, [](auto& p) { return *p > 0; }));
  EXPECT_EQ(MaybeExtensions::Select(five, [](auto& p) { return *p * 2; }), 10);
  EXPECT_EQ(MaybeExtensions::SelectOr(none, [](auto& p) { return *p; }, -1), -1);
  EXPECT_EQ(MaybeExtensions::SelectOr(five, [](auto& p) { return *p; }, -1), 5);
}

TEST(CommonUtils, WalksSequencesAllButTheLastAndInRandomOrder) {
  EXPECT_EQ(CommonUtils::AllButLast(std::vector<int>{1, 2, 3}), (std::vector<int>{1, 2}));
  EXPECT_TRUE(CommonUtils::AllButLast(std::vector<int>{7}).empty());
  EXPECT_TRUE(CommonUtils::AllButLast(std::vector<int>{}).empty());

  const std::vector<int> items = {1, 2, 3, 4, 5, 6, 7, 8};
  std::vector<int> ordered = CommonUtils::OrderRandomly(items);
  // Sorting undoes the random order, so the comparison finds lost or doubled elements without
  // depending on chance.
  std::sort(ordered.begin(), ordered.end());
  EXPECT_EQ(ordered, items);
}

}  // namespace
}  // namespace quenzo
