/*
 * Walks the local store through loading products, asking the player and reporting an outcome.
 * RequestProducts must be followed by a frame step before anything can be bought. Buying then
 * opens a system dialog, and its answer reaches the callback in a later step.
 */
#include "engine/device/store.h"

#include <gtest/gtest.h>

#include "engine/device/settings.h"
#include "engine/device/system_dialogs.h"
#include "engine/scene/frame_loop.h"

namespace quenzo {
namespace {

class LocalStore : public testing::Test {
 protected:
  LocalStore() {
    Store::SetCatalogue({{"coins.1", "15 coins", "$0.99", 0.99, "USD"}, {"gems.1", "9 gems", "$0.99", 0.99, "USD"}});
  }

  void BuyCoins() {
    Store::Buy("coins.1", [this](PurchaseOutcome outcome) { outcomes.push_back(outcome); });
  }

  // Holds outcomes in order of arrival, which can differ from the order of the purchases.
  std::vector<PurchaseOutcome> outcomes;
};

TEST_F(LocalStore, IsReadyOnlyAfterItsProductsHaveArrived) {
  bool answered = false;
  Store::RequestProducts([&](bool ok) { answered = ok; });
  EXPECT_FALSE(Store::IsReady());
  EXPECT_TRUE(Store::IsBusy());
  FrameLoop::Step();
  EXPECT_TRUE(answered);
  EXPECT_TRUE(Store::IsReady());
  EXPECT_FALSE(Store::IsBusy());
  ASSERT_NE(Store::Find("gems.1"), nullptr);
  EXPECT_EQ(Store::Find("gems.1")->priceText, "$0.99");
  EXPECT_EQ(Store::Find("gold.1"), nullptr);
}

TEST_F(LocalStore, AsksThePlayerSaysNothingIsChargedAndAnswersOnce) {
  Store::RequestProducts();
  FrameLoop::Step();
  BuyCoins();
  ASSERT_NE(SystemDialogs::Current(), nullptr);
  EXPECT_NE(SystemDialogs::Current()->message.find("charges nothing"), std::string::npos);
  EXPECT_TRUE(Store::IsBusy());
  BuyCoins();  // Refused while the first is open.
  FrameLoop::Step();
  // The refused second purchase reports first, because the first is still waiting for the player.
  EXPECT_EQ(outcomes, std::vector{PurchaseOutcome::Failed});
  // Button 1 accepts the purchase, and button 0, used further down, declines it.
  SystemDialogs::Answer(1);
  FrameLoop::Step();
  EXPECT_EQ(outcomes, (std::vector{PurchaseOutcome::Failed, PurchaseOutcome::Purchased}));
  EXPECT_FALSE(Store::IsBusy());

  BuyCoins();
  SystemDialogs::Answer(0);
  FrameLoop::Step();
  EXPECT_EQ(outcomes.back(), PurchaseOutcome::Cancelled);
  EXPECT_EQ(outcomes.size(), 3u);
}

TEST_F(LocalStore, SellsNothingBeforeItIsReadyOrWhereTheDeviceCannotBuy) {
  BuyCoins();
  FrameLoop::Step();
  // Without loaded products the purchase fails in the next frame, and no dialog is opened.
  EXPECT_EQ(outcomes, std::vector{PurchaseOutcome::Failed});
  EXPECT_EQ(SystemDialogs::Current(), nullptr);

  Settings::Set(Store::kAvailableSetting, "false");
  // Starts as true, so that false proves the callback ran.
  bool answered = true;
  Store::RequestProducts([&](bool ok) { answered = ok; });
  FrameLoop::Step();
  EXPECT_FALSE(answered);
  EXPECT_FALSE(Store::IsReady());
}

}  // namespace
}  // namespace quenzo
