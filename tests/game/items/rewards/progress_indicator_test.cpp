/*
 * Checks the text that a reward makes of its kind and amount, and the look that a day's cell takes
 * when its day is compared with today's. One cell, wired by hand from bare objects, goes through
 * all the cases in turn, so each SetValue must also undo what the one before it showed.
 */
#include "game/items/rewards/progress_indicator.h"

#include <gtest/gtest.h>

#include "engine/ui/ui_label.h"
#include "game/localization/localizer.h"

namespace quenzo {
namespace {

TEST(RewardRecord, ANameIsEmptyForNothingBareForOneAndCountedForMore) {
  const std::string gems = Localizer::Get(RewardRecord::kNameTerms[1]);
  EXPECT_EQ((RewardRecord{.kind = 1, .amount = 0}).GetName(), "");
  EXPECT_EQ((RewardRecord{.kind = 1, .amount = 1}).GetName(), gems);
  EXPECT_EQ((RewardRecord{.kind = 1, .amount = 3}).GetName(), "3 " + gems);
  // A kind without a name gives an empty text even with an amount, so no bare "3" is shown.
  EXPECT_EQ((RewardRecord{.kind = 9, .amount = 3}).GetName(), "");
}

TEST(ProgressIndicator, TodayGlowsPastDaysAreTickedAndABigDayShowsItsOwnLook) {
  const Ref<GameObject> cell = GameObject::Create("Day");
  const Ref<ProgressIndicator> indicator = cell->AddComponent<ProgressIndicator>();
  indicator->counterLabel = GameObject::Create("Counter")->AddComponent<UILabel>();
  indicator->pendingMarker = GameObject::Create("Claimed");
  // Hidden at first, so that the claimed day has to switch it on.
  indicator->pendingMarker->SetActive(false);
  indicator->progressWidget = GameObject::Create("Today")->AddComponent<UILabel>();
  indicator->doneWidget = GameObject::Create("Glow")->AddComponent<UILabel>();
  indicator->pendingObject = GameObject::Create("Plain");
  indicator->doneObject = GameObject::Create("Big");
  indicator->doneObject->SetActive(false);

  indicator->SetValue(4, 4, false);  // Today.
  EXPECT_FLOAT_EQ(indicator->progressWidget->alpha(), 1);
  EXPECT_FALSE(indicator->pendingMarker->activeSelf());
  // Days count from 0 and are shown from 1, so day 4 reads as 5.
  EXPECT_EQ(indicator->counterLabel->text(), Localizer::Get(ProgressIndicator::kStepTerm) + " 5");

  // Day 2 lies before day 4, so the glow goes out and the tick appears.
  indicator->SetValue(2, 4, false);  // Claimed.
  EXPECT_FLOAT_EQ(indicator->progressWidget->alpha(), 0);
  EXPECT_TRUE(indicator->pendingMarker->activeSelf());

  indicator->SetValue(6, 4, true);  // A week's day ahead.
  EXPECT_TRUE(indicator->doneObject->activeSelf());
  EXPECT_FALSE(indicator->pendingObject->activeSelf());
  EXPECT_FLOAT_EQ(indicator->doneWidget->alpha(), 0);
}

}  // namespace
}  // namespace quenzo
