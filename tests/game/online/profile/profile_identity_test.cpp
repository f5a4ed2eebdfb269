#include <gtest/gtest.h>

#include "engine/device/player_prefs.h"
#include "engine/device/social.h"
#include "game/online/profile/profile_window.h"
#include "game/progression/campaign/campaign_boxes.h"
#include "game/progression/levels/experience_controller.h"
#include "game/progression/levels/player_experience.h"
#include "game/storage/records/saved_stats_table.h"
#include "game/storage/storage.h"
#include "game/storage/stored_json_lists.h"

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

// The first start stores a zero for each counter but the kill credits, which are read as zero; a match's counts reach
// the store when it is saved.
TEST(ProfileStats, TheFirstStartStoresTheCountersZerosAndASaveStoresTheCounts) {
  Storage::SetInt("stats.deaths", 6);
  ProfileWindow::LoadStats();
  for (const char* key : {"stats.kills", "stats.shots", "stats.hits"}) {
    EXPECT_TRUE(Storage::HasKey(key)) << key;
    EXPECT_EQ(Storage::GetInt(key), 0) << key;
  }
  EXPECT_EQ(ProfileWindow::deaths, 6);
  EXPECT_EQ(ProfileWindow::killCredits, 0);
  ProfileWindow::AddKill();
  ProfileWindow::AddKillCredit();
  ProfileWindow::SaveStats();
  EXPECT_EQ(Storage::GetInt("stats.kills"), 1);
  EXPECT_EQ(Storage::GetInt("stats.killCredits"), 1);
}

// A box's stars over three a level, nothing for a box past the last, none for a box with no stars saved; a found list
// counts up to twenty.
TEST(ProfileStats, TheBoxesStarsAndTheFoundListsCountAsTheProfileShowsThem) {
  const std::vector<CampaignBox>& boxes = CampaignBoxes::All();
  ASSERT_GE(boxes.size(), 2u);
  EXPECT_EQ(ProfileWindow::GetCampaignBoxStarsText(static_cast<int>(boxes.size())), "");
  const CampaignBox& first = boxes.front();
  SavedStatsTable::table()[first.name][first.levels.front().name] = 2;
  SavedStatsTable::table()[first.name]["no such level"] = 3;
  EXPECT_EQ(ProfileWindow::GetCampaignBoxStarsText(0), fmt::format("2/{}", 3 * first.levels.size()));
  const CampaignBox& second = boxes[1];
  SavedStatsTable::table().erase(second.name);
  EXPECT_EQ(ProfileWindow::GetCampaignBoxStarsText(1), fmt::format("0/{}", 3 * second.levels.size()));

  StoredJsonLists::Save(CampaignBonus::Coin, std::vector<std::string>(25, "level"));
  EXPECT_EQ(ProfileWindow::GetStoredListFillText(CampaignBonus::Coin), "20/20");
  StoredJsonLists::Save(CampaignBonus::Gem, {"a", "b", "c", "d"});
  EXPECT_EQ(ProfileWindow::GetStoredListFillText(CampaignBonus::Gem), "4/20");
}

// A tier runs from its first level to the next tier's first, the last up to the top level; a level at the next
// tier's first is the tier's end, and the progress through it is how far past its first level it stands.
TEST(ProfileStats, ATierRunsFromItsFirstLevelToTheNextTiersFirst) {
  const std::vector<int>& firsts = ExperienceController::tierThresholds();
  const int count = static_cast<int>(firsts.size());
  ASSERT_GE(count, 2);
  EXPECT_EQ(ProfileWindow::GetTierLowerBound(-1), -1);
  EXPECT_EQ(ProfileWindow::GetTierLowerBound(count), -1);
  EXPECT_EQ(ProfileWindow::GetTierUpperBound(count), -1);
  EXPECT_EQ(ProfileWindow::GetTierLowerBound(0), firsts[0]);
  EXPECT_EQ(ProfileWindow::GetTierUpperBound(0), firsts[1]);
  EXPECT_EQ(ProfileWindow::GetTierUpperBound(count - 1), PlayerExperience::kMaxLevel);
  EXPECT_FLOAT_EQ(ProfileWindow::GetTierProgress(0, firsts[0]), 0);
  EXPECT_FLOAT_EQ(ProfileWindow::GetTierProgress(0, firsts[1]), 1);
  EXPECT_FLOAT_EQ(ProfileWindow::GetTierProgress(count, firsts[0]), 0);
}

}  // namespace
}  // namespace quenzo
