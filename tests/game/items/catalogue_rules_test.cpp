/*
 * Checks the rules that the item tables and the code reading them must keep together: tiers and
 * variants of worn things, gadget upgrades and their kill events, pets, rewards, the word filter
 * and banner limits. Most checks ask a static table or catalogue directly; those on ownership,
 * current levels and claimed bonuses first write to Storage and then see what the catalogue makes
 * of it. The expected tags and numbers are the tables' own, so a change of data there must be
 * matched here.
 */
#include <gtest/gtest.h>

#include "engine/device/player_prefs.h"
#include "game/core/definitions/profile_mark_keys.h"
#include "game/core/text/word_filter.h"
#include "game/items/gadgets/gadget.h"
#include "game/items/gadgets/gadget_tags.h"
#include "game/items/gadgets/upgrade_catalogue.h"
#include "game/items/pets/definition_collection.h"
#include "game/items/tables/currency_reward_store.h"
#include "game/items/tables/match_reward_tables.h"
#include "game/items/wear/item_category_table.h"
#include "game/items/wear/tiered_item_tags.h"
#include "game/localization/localizer.h"
#include "game/match/scoring/score_event_table.h"
#include "game/services/ads/promo_banner_section.h"
#include "game/storage/storage.h"

namespace quenzo {
namespace {

TEST(CatalogueRules, WearNeedsTheTierAndLeagueOfItsPlace) {
  EXPECT_EQ(ItemCategoryTable::GetRequiredTier("jade_greathelm"), 3);
  EXPECT_EQ(ItemCategoryTable::GetRequiredTier("brawler_mask"), 4);
  EXPECT_EQ(ItemCategoryTable::GetRequiredTier("brawler_mantle"), 1);
  EXPECT_EQ(ItemCategoryTable::GetTagsUpToTier(ItemCategory::kArmour, 1, true),
            (ItemCategoryTable::Tags{"timber_vest", "novice_armour", "loaner_armour"}));
  EXPECT_EQ(ItemCategoryTable::GetTagsByRank().Keys(), (std::vector{0, 1, 2, 3, 4, 5}));
  EXPECT_TRUE(ItemCategoryTable::IsHatNotHelmet("top_hat"));
  EXPECT_FALSE(ItemCategoryTable::IsHatNotHelmet("loaner_helmet"));
}

TEST(CatalogueRules, AVariantIsABaseASeparatorAndADigit) {
  // After the base comes _ or _up and then a digit; what follows the digit does not matter, as in
  // gear_mech_2x.
  for (const char* tag : {"gear_mech", "gear_mech_2", "gear_mech_2x", "gear_mech_up5"}) {
    EXPECT_EQ(TieredItemTags::BaseTagOf(tag), TieredItemTags::kMech) << tag;
  }
  // The first has no digit after its separator, and the second has a letter where the digit should
  // be.
  for (const char* tag : {"gear_mech_", "gear_mech_upx1", "gear_music_box", ""}) {
    EXPECT_FALSE(TieredItemTags::IsTiered(tag)) << tag;
  }
}

// A kill by a gadget is announced by the event of its own kind, which says what the gadget did; the others announce
// none.
TEST(CatalogueRules, AGadgetsKillIsAnnouncedAsItsOwn) {
  const struct {
    const char* gadget;
    ScoreEvent event;
    int number;
    const char* said;
  } cases[] = {
      {"frag_grenade", ScoreEvent::GrenadeKill, 60, "Blown up"},
      {"fire_flask", ScoreEvent::FlaskKill, 78, "Scorched"},
      {"gravity_bomb", ScoreEvent::PinnedKill, 80, "Pinned down"},
      {"frost_seeker", ScoreEvent::PinnedKill, 80, "Pinned down"},
      {"zap_spike", ScoreEvent::ZapKill, 81, "Zapped"},
      {"guard_drone", ScoreEvent::ZapKill, 81, "Zapped"},
      {"seeker_bee", ScoreEvent::StingKill, 82, "Stung"},
      {"pop_mine", ScoreEvent::MineKill, 83, "Popped"},
      {"ember_totem", ScoreEvent::TotemKill, 84, "Burnt out"},
      {"dragon_horn", ScoreEvent::DragonKill, 85, "Dragon's breath"},
      {"smoke_bomb", ScoreEvent::None, 95, ""},
      {"proximity_mine", ScoreEvent::None, 95, ""},
  };
  for (const auto& entry : cases) {
    const UpgradeCatalogue::Chain* chain = UpgradeCatalogue::GetChain(GadgetTags::kPrefix + std::string(entry.gadget));
    ASSERT_TRUE(chain) << entry.gadget;
    // All levels of a chain must carry the event, so that an upgrade does not change how a kill is
    // announced.
    for (const std::string& level : *chain) {
      EXPECT_EQ(UpgradeCatalogue::get_RecordByTag().at(level)->KillEvent, entry.event) << level;
    }
    // Pins the numeric values as well. None is 95 and not 0, so a test for zero does not find it.
    EXPECT_EQ(static_cast<int>(entry.event), entry.number) << entry.gadget;
    if (entry.event != ScoreEvent::None)
      EXPECT_EQ(Localizer::Get(ScoreEventTable::Of(entry.event).term), entry.said) << entry.gadget;
  }
}

TEST(CatalogueRules, GrantingFillsTheGapsOfAChain) {
  const UpgradeCatalogue::Chain& chain = *UpgradeCatalogue::GetChain(GadgetTags::kJetpack);
  Storage::SetInt(chain[1], 1);
  // Level 1 was stored without level 0 below it, and a level above a gap does not count as owned.
  EXPECT_EQ(UpgradeCatalogue::HighestOwnedLevel(chain[1]), "");

  std::vector<std::string> granted;
  const Subscription listening =
      UpgradeCatalogue::LevelGranted.Add([&](const std::string& tag) { granted.push_back(tag); });
  UpgradeCatalogue::GrantUpTo(chain[2]);
  // The listener holds a reference to the local list, so it has to go before the list does.
  UpgradeCatalogue::LevelGranted.Remove(listening);
  // Level 1 was owned already and is not announced again; the event comes for the levels actually
  // added, lowest first.
  EXPECT_EQ(granted, (std::vector{chain[0], chain[2]}));
  // Levels 0 to 2 are now owned, yet the answer is level 2: the result can be a level the player
  // already has.
  EXPECT_EQ(UpgradeCatalogue::NextLevelToBuy(chain[0]), chain[2]);
}

TEST(CatalogueRules, UnreadableCurrentLevelsAreRefilled) {
  Storage::SetString(UpgradeCatalogue::kCurrentLevelsKey, "[broken");
  // Reading is what repairs the table: this call meets broken JSON, falls back to the first level
  // and stores a full table of 30 entries.
  EXPECT_EQ(UpgradeCatalogue::CurrentLevelTag("gadget_jetpack_up2"), GadgetTags::kJetpack);
  EXPECT_EQ(JsonValue::Parse(Storage::GetString(UpgradeCatalogue::kCurrentLevelsKey))->AsObject().size(), 30u);
}

TEST(CatalogueRules, AnEffectThatLandsOnZeroEnds) {
  struct Probe : Gadget {
    using Gadget::Gadget;
    void Use() override { StartEffect(); }
    void OnEffectEnded() override { ++ends; }
    int ends = 0;
  };
  const CatalogueRecord record;
  Probe gadget(record);
  gadget.Use();
  // Readiness is looked at before each update, so step 10 is the first to follow ten updates, 15
  // seconds in all. Multiples of 1.5 are exact in a float, which lets the countdown land on zero
  // itself. The two updates after that must not end the effect a second time.
  for (int step = 0; step < 12; ++step) {
    EXPECT_EQ(gadget.IsReady(), step >= 10);
    gadget.Update(1.5f);
  }
  EXPECT_EQ(gadget.ends, 1);
}

TEST(CatalogueRules, PetsMergeByFamilyAndKeepWhatIsUnknown) {
  const PetCollectionData local{.pets = {{3, "Rex", "pet_puppy_0", 20}}};
  const PetCollectionData cloud{
      .pets = {{9, "Old", "pet_puppy_1", 10}, {9, "Hoot", "pet_owl_0", 5}, {9, "New", "pet_yeti_0", 5}}};
  const std::vector<PetRecord> pets = PetCollectionData::Merge(local, cloud).pets;
  ASSERT_EQ(pets.size(), 3u);
  // Both puppies become one: the id is the cloud's higher puppy_1, the count and the name are
  // those of the local Rex.
  EXPECT_EQ(std::tie(pets[0].id, pets[0].count, pets[0].name), std::tuple("pet_puppy_1", 3, "Rex"));
  // The owl had a count of 9 in the cloud and comes out with 1.
  EXPECT_EQ(pets[1].count, 1);
  EXPECT_EQ(pets[2].id, "pet_yeti_0");
  // The records differ only in their count, 7 against 3, and that alone is not a difference.
  EXPECT_FALSE(local.Differs({.pets = {{7, "Rex", "pet_puppy_0", 20}}}));
}

TEST(CatalogueRules, ABonusIsPaidOnce) {
  CurrencyRewardStore::Save({{{"pack", 30, 0, "spring"}}});
  EXPECT_TRUE(CurrencyRewardStore::ClaimReward("pack"));
  EXPECT_FALSE(CurrencyRewardStore::ClaimReward("pack"));
  // Claiming also notes the last field of the reward as the offer claimed last.
  EXPECT_EQ(Storage::GetString(ProfileMarkKeys::OfferLastClaimedKey), "spring");
}

TEST(CatalogueRules, MatchRewards) {
  // In mode 0 a score of 50 is rewarded and 49 is not. Mode 3 pays a win even at score 0, but not
  // a loss, nor a win with 8 captures. Mode 8 pays place 0 and not place 2, and mode 6 pays
  // nothing even for 999.
  const struct {
    int mode, minutes, place, score, captures;
    bool won;
    MatchReward reward;
  } cases[] = {
      {0, 7, 0, 50, 0, true, {6, 30}}, {0, 7, 0, 49, 0, true, {}},  {0, 6, 1, 50, 0, true, {1, 10}},
      {3, 5, 0, 0, 0, true, {1, 5}},   {3, 5, 0, 99, 2, false, {}}, {3, 5, 0, 0, 8, true, {}},
      {8, 5, 0, 50, 0, true, {2, 10}}, {8, 5, 2, 50, 0, true, {}},  {6, 5, 0, 999, 0, true, {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MatchRewardTables::GetReward(c.mode, c.minutes, c.place, c.score, c.captures, c.won), c.reward) << c.mode;
  }
}

TEST(CatalogueRules, TheWordFilterMasksWholeWords) {
  // The 7 is no string and is passed over, and the two-letter "no" is not masked below although it
  // is listed.
  PlayerPrefs::SetString(WordFilter::kExtraWordsKey, R"(["дурак", "no", 7])");
  // A mask is three asterisks whatever the length of the word. Case is ignored, in Cyrillic too,
  // and a colour tag inside a word does not hide it. Classy stays, since only whole words count.
  const std::pair<const char*, const char*> cases[] = {
      {"", ""},           {"You IdIoT!", "You ***!"}, {"Classy,, no", "Classy,, no"}, {"id[ff0000]iot", "***"},
      {"ДУРАК.", "***."}, {"see x://y", "see x*y"}};
  for (const auto& [text, filtered] : cases) {
    EXPECT_EQ(WordFilter::Filter(text), filtered);
  }
}

TEST(CatalogueRules, AVariantOverridesTheBannersRules) {
  const auto banner = PromoBannerSection::FromDictionary(JsonValue::Parse(R"({"pictures": ["a"], "texts": ["b"],
      "limit": 2, "period": 3, "variants": {"new": {"enabled": true, "minLevel": 4}}})")
                                                             ->AsObject());
  // Level 4 meets the variant's minimum, 1 is under the limit of 2, and 6 is a multiple of the
  // period 3. Each line below spoils one of these: a name with no variant of its own, level 3, a
  // second showing, and 7.
  EXPECT_EQ(banner.GetBlockReason("new", 4, 1, 6, true), "");
  EXPECT_NE(banner.GetBlockReason("old", 4, 1, 6, true), "");
  EXPECT_NE(banner.GetBlockReason("new", 3, 1, 6, true), "");
  EXPECT_NE(banner.GetBlockReason("new", 4, 2, 6, true), "");
  EXPECT_NE(banner.GetBlockReason("new", 4, 1, 7, true), "");
}

}  // namespace
}  // namespace quenzo
