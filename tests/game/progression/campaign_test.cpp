/*
 * Checks how the stars saved for a campaign box open its levels, and how a finished level is
 * scored, rewarded and titled. The inputs are static: a test writes CampaignLevelState,
 * OfflinePlay or the shared SavedStatsTable, then calls functions of CampaignLevelPanel and
 * LevelEvaluation that read them. No test here puts these values back, so each sets what it
 * depends on before it asserts.
 */
#include <gtest/gtest.h>

#include "game/core/definitions/offline_play.h"
#include "game/match/waves/campaign_level_state.h"
#include "game/menus/results/level_evaluation.h"
#include "game/progression/campaign/campaign_boxes.h"
#include "game/progression/campaign/campaign_level_panel.h"
#include "game/storage/records/saved_stats_table.h"
#include "support/log_watch.h"

namespace quenzo {
namespace {

std::vector<bool> Unlocked(const std::vector<CampaignLevelEntry>& entries) {
  std::vector<bool> unlocked;
  for (const CampaignLevelEntry& entry : entries)
    unlocked.push_back(entry.unlocked);
  return unlocked;
}

// Any one record opens the second level, whichever level it belongs to; the total counts three a level.
TEST(CampaignLevelPanel, LevelsOpenOneRecordAtATime) {
  CampaignLevelState::currentBoxName = "Starfall";
  // An empty record drops any stars already held for the box, so the count starts from none.
  SavedStatsTable::table()["Starfall"] = {};
  EXPECT_EQ(Unlocked(CampaignLevelPanel::BuildEntries()), (std::vector<bool>{true, false, false, false, false}));
  EXPECT_EQ(CampaignLevelPanel::GetStarTotalText(), "0 / 15");

  // Reactor sits at index 3. Its entry carries the 2 stars although the level itself is still
  // locked.
  SavedStatsTable::table()["Starfall"]["Reactor"] = 2;
  const auto entries = CampaignLevelPanel::BuildEntries();
  EXPECT_EQ(Unlocked(entries), (std::vector<bool>{true, true, false, false, false}));
  EXPECT_EQ(entries.at(3).stars, 2);

  // Three records open 1 + 3 = 4 of the five levels, and the stars add up to 2 + 3 + 1 = 6 of 5 *
  // 3 = 15.
  SavedStatsTable::table()["Starfall"]["CraterCamp"] = 3;
  SavedStatsTable::table()["Starfall"]["SkyGardens"] = 1;
  EXPECT_EQ(Unlocked(CampaignLevelPanel::BuildEntries()), (std::vector<bool>{true, true, true, true, false}));
  EXPECT_EQ(CampaignLevelPanel::GetStarTotalText(), "6 / 15");
}

TEST(CampaignLevelPanel, AnUnknownBoxHasNoLevels) {
  ExpectedErrors errors("There is no campaign box 'Nowhere'");
  CampaignLevelState::currentBoxName = "Nowhere";
  EXPECT_TRUE(CampaignLevelPanel::BuildEntries().empty());
}

TEST(LevelEvaluation, StarsAndTheCapFollowTheConditionsAndTheDifficulty) {
  struct Case {
    bool unhurt;
    bool quick;
    int stars;
  };
  // One star is given in any case, and each condition that holds adds one.
  for (const Case& c : {Case{false, false, 1}, Case{true, false, 2}, Case{false, true, 2}, Case{true, true, 3}}) {
    CampaignLevelState::noDamageStar = c.unhurt;
    CampaignLevelState::inTimeStar = c.quick;
    EXPECT_EQ(LevelEvaluation::CountStars(), c.stars);
  }
  for (const int difficulty : {0, 1, 2}) {
    OfflinePlay::EnemyStrengthChoice = difficulty;
    EXPECT_EQ(LevelEvaluation::GetStarCap(), difficulty + 1);
  }
}

TEST(LevelEvaluation, ArenaExperienceRisesAtFixedScores) {
  // The scores lie on both sides of each step, which shows that a threshold belongs to the higher
  // reward: 14999 gives 0, 15000 gives 10.
  const std::pair<int, int> cases[] = {{0, 0},      {14999, 0},   {15000, 10},  {49999, 10}, {50000, 35},
                                       {99999, 35}, {100000, 50}, {149999, 50}, {150000, 75}};
  for (const auto& [score, experience] : cases)
    EXPECT_EQ(LevelEvaluation::GetArenaExperience(score), experience);
}

TEST(LevelEvaluation, EachBoxEndsWithItsFinaleAndItsBonus) {
  struct Case {
    const char* level;
    int coins;
    int gems;
  };
  for (const Case& c :
       {Case{"Manor", 15, 5}, Case{"Rooftops", 20, 10}, Case{"Mothership", 30, 15}, Case{"Orchard", 0, 0}}) {
    CampaignLevelState::currentLevelName = c.level;
    EXPECT_EQ(LevelEvaluation::GetBoxCompletionCoins(), c.coins) << c.level;
    EXPECT_EQ(LevelEvaluation::GetBoxCompletionGems(), c.gems) << c.level;
  }
}

// A scene that is no campaign level is titled plainly, not as the first level.
TEST(LevelEvaluation, ALevelOutsideTheCampaignHasTheDefaultTitle) {
  const CampaignLevel* level = nullptr;
  CampaignLevelState::currentLevelName = "Farmyard";
  // Called for its out-parameter. Once the pointer is set, the later null check proves that an
  // unknown name clears it.
  LevelEvaluation::GetLevelTitle(level);
  ASSERT_TRUE(level);
  EXPECT_EQ(level->numberText, "1-1");

  CampaignLevelState::currentLevelName = "Nowhere";
  EXPECT_EQ(LevelEvaluation::GetLevelTitle(level), "Campaign level");
  EXPECT_FALSE(level);

  CampaignLevelState::currentLevelName = "Mothership";
  EXPECT_EQ(LevelEvaluation::GetLevelTitle(level), "The Mothership");
}

}  // namespace
}  // namespace quenzo
