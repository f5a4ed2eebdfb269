#include "game/progression/rewards/lobby_gift.h"

#include <gtest/gtest.h>

#include "engine/device/player_prefs.h"

namespace quenzo {
namespace {

Ref<LobbyGift> NewGift() {
  return GameObject::Create("Gift")->AddComponent<LobbyGift>();
}

TEST(LobbyGift, EachStepWaitsItsDelayAndTheLastOneForEver) {
  const Ref<LobbyGift> gift = NewGift();
  struct Case {
    int step;
    int64_t delay;
  };
  for (const Case test :
       {Case{0, 0}, Case{1, 900}, Case{3, 1800}, Case{9, 14400}, Case{12, 21600}, Case{13, 43200}, Case{20, 43200}}) {
    gift->SetStep(test.step);
    EXPECT_EQ(gift->GetCurrentDelay(), test.delay) << "step " << test.step;
    EXPECT_EQ(PlayerPrefs::GetInt(LobbyGift::stepKey), test.step);
  }
  // The first gift is due at once, whatever the clock says.
  gift->SetStep(0);
  EXPECT_TRUE(gift->IsDue());
  gift->SetStep(1);
  EXPECT_FALSE(gift->IsDue()) << "without the server's clock";
  EXPECT_FALSE(gift->GetSecondsLeft());
}

TEST(LobbyGift, TheSkipFlagJumpsToTheLastStepOnTheNextRead) {
  PlayerPrefs::SetInt(LobbyGift::stepKey, 3);
  const Ref<LobbyGift> gift = NewGift();
  EXPECT_EQ(gift->GetStep(), 3);
  PlayerPrefs::SetInt(LobbyGift::skipToLastStep, 1);
  EXPECT_EQ(gift->GetStep(), 13);
  EXPECT_EQ(PlayerPrefs::GetInt(LobbyGift::stepKey), 13);
}

// Two claims 50 s apart can be one and the same float: the exact seconds are kept beside it.
TEST(LobbyGift, TheClaimTimeIsKeptToTheSecondAndAnOlderSaveIsStillRead) {
  constexpr int64_t kClaim = 1780307970;
  EXPECT_EQ(static_cast<int64_t>(static_cast<float>(kClaim)), static_cast<int64_t>(static_cast<float>(kClaim + 50)));
  LobbyGift::WriteLastClaimTime(kClaim);
  EXPECT_EQ(LobbyGift::ReadLastClaimTime(), kClaim);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(LobbyGift::lastClaimKey), static_cast<float>(kClaim));

  // An older build wrote the float alone; it reads back truncated.
  PlayerPrefs::DeleteKey(LobbyGift::lastClaimTextKey);
  PlayerPrefs::SetFloat(LobbyGift::lastClaimKey, 1780308000.5f);
  EXPECT_EQ(LobbyGift::ReadLastClaimTime(), static_cast<int64_t>(1780308000.5f));
  PlayerPrefs::SetString(LobbyGift::lastClaimTextKey, "soon");
  EXPECT_EQ(LobbyGift::ReadLastClaimTime(), static_cast<int64_t>(1780308000.5f));

  PlayerPrefs::DeleteKey(LobbyGift::lastClaimTextKey);
  PlayerPrefs::DeleteKey(LobbyGift::lastClaimKey);
  EXPECT_EQ(LobbyGift::ReadLastClaimTime(), 0);
}

}  // namespace
}  // namespace quenzo
