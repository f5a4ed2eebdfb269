/*
 * Checks how an egg picks the rule it hatches by, how its pet type is rolled, and how the manager
 * adds, numbers, stores and hatches eggs. Rules and drops come from static ItemOverrides tables
 * keyed by egg id, which the tests fill first. The manager is reached through a shared instance.
 */
#include "game/progression/eggs/eggs_manager.h"

#include <gtest/gtest.h>

#include "engine/base/random.h"
#include "game/items/pets/definition_collection.h"
#include "game/online/config/settings/item_overrides.h"
#include "game/storage/storage.h"
#include "support/log_watch.h"

namespace quenzo {
namespace {

TEST(EggDefinition, TheHatchKindFollowsTheFirstRuleThatHolds) {
  ItemOverrides::EggHatchMinutes["timed"] = 2;
  ItemOverrides::EggHatchMinutes["zero_minutes"] = 0;
  ItemOverrides::EggRequiredWins["wins"] = 3;
  ItemOverrides::EggRequiredPoints["points"] = 40;
  struct Case {
    std::string id;
    int league;
    EggHatchKind kind;
  };
  // The first egg has both minutes and a league and is still Timed, so minutes are looked at
  // before the league. An entry of zero minutes does not make an egg timed; it falls through to
  // Instant.
  for (const Case& test :
       {Case{"timed", 2, EggHatchKind::Timed}, Case{EggsManager::kDeviceClockEggId, -1, EggHatchKind::Timed},
        Case{"league", 2, EggHatchKind::League}, Case{"wins", -1, EggHatchKind::Wins},
        Case{"points", -1, EggHatchKind::Points}, Case{"zero_minutes", -1, EggHatchKind::Instant}}) {
    const EggDefinition definition{.id = test.id, .league = test.league};
    EXPECT_EQ(definition.get_HatchKind(), test.kind) << test.id;
  }
  EXPECT_EQ(EggDefinition{.id = "timed"}.GetHatchSeconds(), 120);

  ExpectedErrors errors("has no rule to hatch by");
  // Without its minutes this egg logs an error and takes an hour, instead of hatching at once as
  // other eggs without a rule do.
  const EggDefinition ruled{.id = EggsManager::kRuleRequiredEggId};
  ItemOverrides::EggHatchMinutes.erase(ruled.id);
  EXPECT_EQ(ruled.get_HatchKind(), EggHatchKind::Timed);
  EXPECT_EQ(ruled.GetHatchSeconds(), 3600);
}

TEST(EggDefinition, AnUnknownRarityReadsAsCommon) {
  ExpectedErrors errors("no egg rarity 7");
  EXPECT_EQ(EggDefinition::RarityText(7), EggDefinition::RarityText(0));
}

TEST(Egg, TheRollWalksTheDropsWithChance) {
  EggDefinition definition{.id = "rolled"};
  const Egg egg(&definition, {});
  EXPECT_EQ(egg.RollPetType(), 0);
  // Each pair is a pet type and its chance. Chances that add up to zero give type 0, the same as
  // no drops at all.
  ItemOverrides::EggDrops["rolled"] = {{2, 0}, {3, 0}};
  EXPECT_EQ(egg.RollPetType(), 0);
  ItemOverrides::EggDrops["rolled"] = {{2, 0}, {4, 1}, {5, 3}};
  for (int seed = 0; seed < 30; ++seed) {
    // Setting the seed twice lets the test see the very roll that the egg will use. The chances
    // add up to 0 + 1 + 3 = 4: a roll below 1 gives type 4, the rest type 5, and type 2 never
    // comes.
    Random::set_seed(seed);
    const float roll = Random::Range(0.0f, 4.0f);
    Random::set_seed(seed);
    EXPECT_EQ(egg.RollPetType(), roll < 1 ? 4 : 5);
  }
}

TEST(EggsManager, CountersFollowTheHighestAndWinsCountOnlyWhenWon) {
  const Ref<EggsManager> eggs = EggsManager::get_Instance();
  ASSERT_FALSE(eggs->GetDefinitions().empty());
  const auto first = eggs->AddEggById(EggsManager::kDeviceClockEggId);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->get_Counter(), 1);
  // The next number is the highest counter plus one, 5 + 1 = 6, not the number of eggs held.
  first->state.counter = 5;
  EXPECT_EQ(eggs->AddEggById(EggsManager::kDeviceClockEggId)->get_Counter(), 6);
  ItemOverrides::EggHatchMinutes["rare_egg"] = 180;
  EXPECT_FALSE(eggs->AddEggById("rare_egg"));  // Timed by the server, whose clock is not known.
  EXPECT_FALSE(eggs->AddEggById("no_such_egg"));

  eggs->OnMatchFinished(true);  // No egg counts wins.
  EXPECT_EQ(eggs->RemoveEggsOf(EggsManager::kDeviceClockEggId), 2);
  EXPECT_TRUE(eggs->GetEggs().empty());
}

TEST(EggsManager, UnreadableSavedEggsAreSetAsideNotOverwritten) {
  // Stored before the manager is asked for, so that it meets the broken text when it reads its
  // eggs.
  Storage::SetString(EggsManager::kEggsStorageKey, "{not json");
  const Ref<EggsManager> eggs = EggsManager::get_Instance();
  EXPECT_TRUE(eggs->GetEggs().empty());
  EXPECT_EQ(Storage::GetString(EggsManager::kUnreadEggsKey), "{not json");
  eggs->AddEggById(EggsManager::kDeviceClockEggId);
  EXPECT_EQ(Storage::GetString(EggsManager::kUnreadEggsKey), "{not json");
}

TEST(EggsManager, AnEggThatFindsNoPetIsKept) {
  ItemOverrides::EggDrops[EggsManager::kDeviceClockEggId] = {{99, 1}};  // No pet has that rarity.
  const Ref<EggsManager> eggs = EggsManager::get_Instance();
  const auto egg = eggs->AddEggById(EggsManager::kDeviceClockEggId);
  ASSERT_TRUE(egg);
  egg->state.ready = true;
  // No value means that no pet was found and the egg stays for another try. A pet's id means that
  // it hatched and was removed.
  EXPECT_EQ(eggs->Hatch(egg), std::nullopt);
  EXPECT_EQ(eggs->GetEggs().size(), 1u);

  ItemOverrides::EggDrops[EggsManager::kDeviceClockEggId] = {{0, 1}};
  const std::optional<std::string> pet = eggs->Hatch(egg);
  ASSERT_TRUE(pet && !pet->empty());
  EXPECT_EQ(DefinitionCollection::GetStage(*pet), 0);
  EXPECT_TRUE(eggs->GetEggs().empty());
  EXPECT_EQ(eggs->Hatch(egg), std::string());  // No longer the manager's.
}

}  // namespace
}  // namespace quenzo
