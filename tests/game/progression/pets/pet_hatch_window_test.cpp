/*
 * Checks the hatch window's static lookups against the pet definitions: which stage ends a family,
 * how many copies a stage needs and what a surplus copy pays. The expected values come from the
 * records and rules where possible, so most checks follow the data.
 */
#include "game/progression/pets/pet_hatch_window.h"

#include <gtest/gtest.h>

#include "game/core/definitions/rules/economy_rules.h"
#include "game/items/pets/definition_collection.h"
#include "game/items/pets/definition_record.h"
#include "game/online/config/remote_settings.h"

namespace quenzo {
namespace {

TEST(PetHatchWindow, OnlyAFamilysLastStageIsAtTheTopAndEachStageNeedsItsCopies) {
  const auto& records = DefinitionCollection::get_Definitions();
  ASSERT_FALSE(records.empty());
  const std::string first = records.begin()->first;
  const std::vector<std::string> chain = DefinitionCollection::GetFamilyStageIds(first);
  // Two stages at least, so that both answers of IsMaxLevel are met.
  ASSERT_GT(chain.size(), 1u);
  for (size_t stage = 0; stage < chain.size(); ++stage) {
    EXPECT_EQ(PetHatchWindow::IsMaxLevel(chain[stage]), stage + 1 == chain.size()) << chain[stage];
    EXPECT_EQ(PetHatchWindow::GetRequiredCount(chain[stage]),
              DefinitionCollection::GetRecordOrOwn(chain[stage])->CopiesToEvolve);
  }
  // An empty id names no stage: it is not at the top and needs the fallback count.
  EXPECT_FALSE(PetHatchWindow::IsMaxLevel(""));
  EXPECT_EQ(PetHatchWindow::GetRequiredCount(""), PetHatchWindow::kRequiredCountFallback);
  // A count of zero becomes 1, so it can be divided by; others stay as they are.
  EXPECT_EQ(PetHatchWindow::SafeDivisor(0), 1);
  EXPECT_EQ(PetHatchWindow::SafeDivisor(4), 4);
  EXPECT_EQ(PetHatchWindow::GetMaxLevelCoins(chain.back()), 5);
}

// A surplus copy pays what the settings give its stage, else the rules' coins.
TEST(PetHatchWindow, ASurplusCopyPaysTheSettingsCoinsOfItsStage) {
  const std::vector<std::string> chain = DefinitionCollection::GetFamilyStageIds("puppy");
  ASSERT_GT(chain.size(), 1u);
  // Only the last stage gets an entry, so the first one still shows the rules' coins.
  RemoteSettings::PetValues[chain.back()] = 7;
  EXPECT_EQ(PetHatchWindow::GetMaxLevelCoins(chain.back()), 7);
  EXPECT_EQ(PetHatchWindow::GetMaxLevelCoins(chain.front()), EconomyRules::Get().surplusPetCopyCoins);
  EXPECT_EQ(PetHatchWindow::GetMaxLevelCoins(""), EconomyRules::Get().surplusPetCopyCoins);
}

}  // namespace
}  // namespace quenzo
