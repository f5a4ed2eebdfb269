#include <gtest/gtest.h>

#include "engine/device/player_prefs.h"
#include "engine/device/social.h"
#include "game/online/profile/profile_window.h"

namespace quenzo {
namespace {

constexpr char kDefaultNameKey[] = "profile.defaultName";
constexpr char kSocialNameKey[] = "profile.socialName";

// The default nickname is drawn once and kept: what is written under its key afterwards does not change it.
TEST(Nickname, TheDefaultIsDrawnOnceAndKept) {
  const std::string drawn = ProfileWindow::GetDefaultNickname();
  ASSERT_FALSE(drawn.empty());
  EXPECT_EQ(PlayerPrefs::GetString(kDefaultNameKey), drawn);
  PlayerPrefs::SetString(kDefaultNameKey, drawn + " the Second");
  EXPECT_EQ(ProfileWindow::GetDefaultNickname(), drawn);
}

// The name typed comes first, at most 20 characters of it; then the platform account's last name, also once signed
// out; then the default.
TEST(Nickname, TheChosenNameComesBeforeTheAccountsAndTheDefault) {
  Social::SignOut();
  EXPECT_EQ(ProfileWindow::GetNickname(), ProfileWindow::GetDefaultNickname());
  PlayerPrefs::SetString(kSocialNameKey, "Account Name");
  EXPECT_EQ(ProfileWindow::GetNickname(), "Account Name");
  PlayerPrefs::SetString(ProfileWindow::kNicknameKey, "A name of twenty-five ch");
  EXPECT_EQ(ProfileWindow::GetNickname(), "A name of twenty-fiv");
  PlayerPrefs::SetString(ProfileWindow::kNicknameKey, "");
  EXPECT_EQ(ProfileWindow::GetNickname(), "");
}

}  // namespace
}  // namespace quenzo
