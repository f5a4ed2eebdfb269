/*
 * Feeds small JSON documents to the configuration classes and reads back the values they settle
 * on, above all for members that are missing, malformed or out of reach. RemoteSettings and
 * ConfigStore keep their results in static members or a single instance, so what one test applies
 * is still there for the next in the same process. PlayerPrefs and Storage supply the player's
 * side, such as days played and coins, and have to be written before the rule that reads them is
 * asked.
 */
#include <gtest/gtest.h>

#include "engine/device/player_prefs.h"
#include "game/core/definitions/coins_key.h"
#include "game/core/definitions/preference_keys.h"
#include "game/core/json/json.h"
#include "game/items/wear/item_category_table.h"
#include "game/online/config/config_store.h"
#include "game/online/config/content_downloads.h"
#include "game/online/config/experiment_cohort.h"
#include "game/online/config/remote_config.h"
#include "game/online/config/remote_settings.h"
#include "game/online/config/sections/interstitial_section.h"
#include "game/online/config/sections/segment_criteria.h"
#include "game/storage/storage.h"

namespace quenzo {
namespace {

void ApplySettings(std::string_view text) {
  RemoteSettings::ApplyMainGroups(Json::ParseOrNull(text));
}

TEST(RemoteSettings, WeaponValuesRiseEvenlyToTheirTopTier) {
  // The three weapons stand for a full entry, one whose numbers come as text, and one whose damage
  // cannot be read.
  ApplySettings(R"({"weapons": {
      "a": {"damage": 10, "damage2": 12, "damage5": 30, "price": "c150", "outright": 120},
      "b": {"damage": "4.5", "price": "x7"}, "c": {"damage": "abc"}}})");
  // The step is (30 - 10) / 4 = 5 from damage to damage5, so damage2's 12 leaves no trace, and the
  // sixth tier repeats the fifth.
  EXPECT_EQ(RemoteSettings::ItemDamageByTier.at("a"), (std::vector<float>{10, 15, 20, 25, 30, 30}));
  EXPECT_EQ(RemoteSettings::ItemDamageByTier.at("b"), std::vector<float>(6, 4.5f));
  // Unreadable damage becomes 0.1 in all six tiers and does not throw, unlike the unreadable price
  // at the end of this test.
  EXPECT_EQ(RemoteSettings::ItemDamageByTier.at("c"), std::vector<float>(6, 0.1f));
  // The outright price comes first and the listed one second. Without an outright price, as for
  // "b", the listed price fills both places.
  EXPECT_EQ(RemoteSettings::ItemPriceLists.at("a"), (std::vector{ItemPrice::Coins(120), ItemPrice::Coins(150)}));
  EXPECT_EQ(RemoteSettings::ItemPriceLists.at("b"), std::vector(2, ItemPrice::Gems(7)));
  EXPECT_THROW(ApplySettings(R"({"prices": {"a": "cheap"}})"), FormatError);
}

TEST(RemoteSettings, OffersAreAnnouncedOnlyWhenTheyChange) {
  int changes = 0;
  // The callback holds a reference to the local counter, so it must be removed before the test
  // returns, or a later change would write to a dead variable.
  const Subscription counting = RemoteSettings::OffersChanged.Add([&] { ++changes; });
  const char* document = R"({"timedOffers": [{"id": "other"}, {"id": "pack_bonus", "cents": 299, "currency": "Gems",
      "start": "2026-01-01", "end": "2026-01-02", "g": 5, "count": 100, "benefit": 2}]})";
  ApplySettings(document);
  ApplySettings(document);
  RemoteSettings::OffersChanged.Remove(counting);
  // The second call brings equal offers and stays silent. The entry with the id "other" is
  // dropped, which leaves one offer of the two.
  EXPECT_EQ(changes, 1);
  ASSERT_EQ(RemoteSettings::TimedOffers.size(), 1u);
  EXPECT_EQ(RemoteSettings::TimedOffers[0].Get(RemoteSettings::kOfferProductKey), JsonValue("gems_2"));
}

TEST(RemoteSettings, AnOfferWithoutAStoreProductIsLeftOut) {
  // The pack's position in this list picks the product at the same position: 299 stands at index 1
  // and so gives coins_2. A shorter product list is no obstacle as long as it reaches that index,
  // as the case with 99 and one product shows.
  const std::vector<int> packs = {99, 299, 499};
  const struct {
    int pack;
    std::vector<std::string> products;
    std::string expected;
  } cases[] = {
      {299, {"coins_1", "coins_2", "coins_3"}, "coins_2"},
      {99, {"coins_1"}, "coins_1"},
      {199, {"coins_1", "coins_2", "coins_3", "coins_4"}, ""},  // Not a listed pack.
      {499, {"coins_1", "coins_2"}, ""},                        // The store lists fewer products than packs.
      {299, {"coins_1", "", "coins_3"}, ""},                    // The product has no identifier.
      {99, {}, ""},
  };
  for (const auto& [pack, products, expected] : cases) {
    EXPECT_EQ(RemoteSettings::FindOfferProductId(pack, packs, products), expected) << pack;
  }
}

TEST(RemoteSettings, TheOfferCounterHoldsBetweenStepsAndRestartsWhenStale) {
  // The offer runs from 10:00 to 12:00, which is 7200 seconds, the same as the last argument.
  const DateTime start(2026, 1, 1, 10);
  const auto counterAfter = [&](double seconds) {
    return RemoteSettings::ComputeOfferCounter(start, start.AddSeconds(seconds), start.AddHours(2), 7200);
  };
  EXPECT_EQ(counterAfter(3600), 3600);
  // By now 3598 seconds remain, yet the counter still gives 3600, because so small a lag is
  // tolerated.
  EXPECT_EQ(counterAfter(3602), 3600);
  // 3590 seconds remain here, and the tolerance accepts 3585 to 3590. The counter has left 3600
  // and may land up to five seconds below the true remainder, but not above it.
  EXPECT_NEAR(counterAfter(3610), 3587.5, 2.5);
  EXPECT_EQ(counterAfter(7200), 0);
}

TEST(ConfigStore, ChoosesTheVariantAndItsAfterMatchRule) {
  // Days 1 to 3 fall in segment "a", which has no variant of the rule and so uses the base one.
  // Days 4 to 10 fall in "b", whose variant overrides single members. Its "enabled": "yes" does
  // not switch the rule off, since a win on day 5 is still allowed.
  ConfigStore::get_Instance()->Install(R"({"fallback": {"coins": 500},
      "segments": {"a": {"minDay": 1, "maxDay": 3}, "b": {"minDay": 4, "maxDay": 10}},
      "availability": {"enabled": true, "variants": {"fallback": {"enabled": false}}},
      "ads": {"afterMatch": {"enabled": true, "otherwise": true, "minMatchMinutes": 2,
                             "variants": {"b": {"afterWin": true, "minMatchMinutes": "4.5", "enabled": "yes"}}}}})");
  // The minimum length is inclusive: 2 minutes pass where 1.9 do not. On day 1 a win is refused
  // even after 9 minutes, as the base rule allows only the other results.
  const struct {
    int day;
    bool won;
    double minutes;
    bool allowed;
  } cases[] = {
      {1, false, 2, true}, {1, false, 1.9, false}, {1, true, 9, false}, {5, true, 4.5, true}, {5, true, 4, false}};
  for (const auto& match : cases) {
    // The day count selects the segment, so it has to be stored before each check. CheckAfterMatch
    // answers with text when it refuses.
    PlayerPrefs::SetInt(PreferenceKeys::get_DaysPlayedKey(), match.day);
    EXPECT_EQ(ConfigStore::CheckAfterMatch(match.won, match.minutes).empty(), match.allowed) << match.minutes;
  }
  // The day count is still 5 from the last pass of the loop, so the status is worked out for
  // segment "b", with as many coins as the document's fallback names.
  Storage::SetInt(CoinsCurrency::CoinsKey, 500);
  EXPECT_EQ(ConfigStore::GetStatusCode(*ConfigStore::get_Instance()->get_Config()), 31);
  EXPECT_EQ(ConfigStore::GetStatusCode(ClientConfig::FromText("[1]")), 10);
}

TEST(ConfigSections, AMemberThatDoesNotConvertKeepsItsDefault) {
  const SegmentCriteria none = SegmentCriteria::FromDictionary({});
  EXPECT_EQ(std::tuple(none.flaggedAtStartup, none.coinsAtLeast, none.gemsAtLeast),
            std::tuple(false, SegmentCriteria::kNeverReached, SegmentCriteria::kNeverReached));
  // The unreadable "coins" costs only its own member: the threshold stays out of reach, while
  // "gems" beside it is taken.
  const SegmentCriteria some = SegmentCriteria::FromDictionary(
      Json::ParseOrNull(R"({"flagged": true, "coins": "abc", "gems": 900})").AsObject());
  EXPECT_EQ(std::tuple(some.flaggedAtStartup, some.coinsAtLeast, some.gemsAtLeast),
            std::tuple(true, SegmentCriteria::kNeverReached, 900));

  // An array gives no section at all, whereas an empty object gives a usable one made of defaults.
  // The dereference on the next line relies on that.
  EXPECT_FALSE(InterstitialSection::FromDictionary("videos", Json::ParseOrNull("[1]")));
  const InterstitialSection bare = *InterstitialSection::FromDictionary("videos", Json::ParseOrNull("{}"));
  EXPECT_EQ(std::tuple(bare.GetShowsPerSession("a"), bare.GetPlacement("a"), bare.IsOffered("a")),
            std::tuple(1, InterstitialSection::get_DefaultPlacement(), false));
  const InterstitialSection videos = *InterstitialSection::FromDictionary(
      "videos", Json::ParseOrNull(R"({"amount": 3, "currency": "gems", "offered": true,
          "intervalMinutes": [30, "x", 60.5], "variants": {"b": {"amount": 5, "intervalMinutes": [5, "7"]}}})"));
  EXPECT_EQ(std::tuple(videos.GetShowsPerSession("a"), videos.GetPlacement("a"), videos.IsOffered("a")),
            std::tuple(3, std::string("gems"), true));
  // Variant "a" is not listed and falls back to the base values. The "x" is dropped from the
  // intervals without spoiling its neighbours.
  EXPECT_EQ(videos.GetIntervals("a"), (std::vector<double>{30, 60.5}));
  EXPECT_EQ(videos.GetShowsPerSession("b"), 5);
  // A variant's list replaces the base list as a whole, so no 30 or 60.5 remains, and the text "7"
  // counts as a number.
  EXPECT_EQ(videos.GetIntervals("b"), (std::vector<double>{5, 7}));
}

TEST(ContentDownloads, AnEntryTakesWhatItLacksFromTheDefaults) {
  ContentDownloads content;
  content.Install(R"({"promotions": {"defaults": {"image": "i", "minLevel": 3},
                                     "on": {"enabled": true}, "bad": {"enabled": "abc"}}})");
  const ContentEntry entry = content.ReadEntry("on");
  // The image and the lowest level come from the defaults. The highest level is in neither place
  // and reads as -1.
  EXPECT_EQ(std::tie(entry.enabled, entry.imageUrl, entry.minLevel, entry.maxLevel), std::tuple(true, "i", 3, -1));
  // A name without an entry is no error. One is reported when an entry exists but its flag cannot
  // be converted.
  EXPECT_EQ(content.ReadEntry("absent").error, "");
  EXPECT_NE(content.ReadEntry("bad").error, "");
}

// The main document gives the discounts, with defaults for what it leaves out, and what the menus feature.
TEST(RemoteConfig, DefaultDiscountsCoverWhatTheDocumentLeavesOut) {
  const auto config = GameObject::Create("Config")->AddComponent<RemoteConfig>();
  // Only the first armour chain is used, and it must hold at least two items, as armour[1] is read
  // below.
  const auto& armour = ItemCategoryTable::chainsByCategory().at(ItemCategory::kArmour).front();
  config->ApplyMainConfig(fmt::format(
      R"({{"discounts": [["all_armour", 5], ["{}", 30, "x"], ["short"]], "promoted": ["a", 1],
           "featuredOffers": ["b", 2, "c"], "moreFeaturedOffers": ["d"]}})",
      armour[0]));
  // The group entry gives each item of the chain 5, then the item's own entry puts 30 in place of
  // it. The surplus "x" is ignored, and ["short"], which has no discount, adds nothing to the
  // size.
  EXPECT_EQ(config->itemValues.size(), armour.size());
  EXPECT_EQ(config->itemValues.at(armour[0]), std::vector{30});
  EXPECT_EQ(config->itemValues.at(armour[1]), std::vector{5});
  EXPECT_EQ(config->remoteItemIds, std::vector<std::string>{"a"});
  EXPECT_EQ(config->featuredOffers, (std::vector<std::string>{"b", "c"}));
  EXPECT_EQ(config->moreFeaturedOffers, std::vector<std::string>{"d"});
  // A document without them features nothing.
  config->ApplyMainConfig(R"({"discounts": []})");
  // The same object still held b, c and d from the first document, so this shows that the lists
  // are replaced and not added to.
  EXPECT_TRUE(config->featuredOffers.empty() && config->moreFeaturedOffers.empty());
}

TEST(RemoteConfig, NewItemsRetireOnceAndSurviveSaving) {
  const auto config = GameObject::Create("Config")->AddComponent<RemoteConfig>();
  config->SetNewItems({"a", "b", "a", "c"});
  // The repeated "a" counts once, so two items retire: "a" and "b".
  EXPECT_EQ(config->RetireNewItemsNotIn({"c"}), 2);
  EXPECT_EQ(config->get_StaleNewItems(), (std::vector<std::string>{"a", "b"}));
  config->SaveNewItems();
  // Emptying the list between saving and loading makes sure that "c" comes back from what was
  // saved, not from memory.
  config->SetNewItems({});
  config->LoadNewItems();
  EXPECT_EQ(config->get_NewItems(), std::vector<std::string>{"c"});
}

// Stands in for a real experiment and only notes which group Apply hands over.
struct RecordingExperiment : ExperimentCohort {
  std::string get_Name() const override { return "Test"; }
  void ApplyGroup(int group, const JsonValue&) override { applied = group; }

  // Stores the document where the experiment looks for it and then applies it. The result is the
  // last group handed over, so it stays as it was if Apply hands over none.
  int AppliedFor(const std::string& document) {
    Storage::SetString(DocumentKey(), document);
    Apply(false);
    return applied;
  }

  int applied = 0;
};

TEST(ExperimentCohort, AGroupIsDrawnOnceAndGivesWayToTheWinnerForGood) {
  RecordingExperiment experiment;
  const int drawn = experiment.AppliedFor(R"({"state": 1, "groupName": "g"})");
  EXPECT_TRUE(experiment.IsInAnArm());
  // Eight repeats make it unlikely that a fresh draw each time would match by luck.
  for (int i = 0; i < 8; ++i)
    EXPECT_EQ(experiment.AppliedFor(R"({"state": 1})"), drawn);
  EXPECT_EQ(experiment.AppliedFor(R"({"state": 0})"), 1);
  EXPECT_EQ(experiment.AppliedFor(R"({"state": 1, "secondWins": true})"), 2);
  // The name "g" came with the first document alone, so it has to be remembered while the later
  // ones leave it out.
  EXPECT_EQ(experiment.get_GroupText(), "g3");
}

}  // namespace
}  // namespace quenzo
