#include "game/menus/armoury/lobby_hub.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/base/content_node.h"
#include "engine/scene/frame_loop.h"
#include "game/core/definitions/coins_key.h"
#include "game/items/gadgets/upgrade_catalogue.h"
#include "game/items/registry/item_registry.h"
#include "game/items/wear/item_category.h"
#include "game/items/wear/item_category_table.h"
#include "game/menus/armoury/armoury_categories.h"
#include "game/menus/armoury/armoury_choice.h"
#include "game/menus/armoury/currency_payment.h"
#include "game/menus/armoury/item_info.h"
#include "game/menus/armoury/item_prices.h"
#include "game/menus/shop/currency_shop.h"
#include "game/online/config/remote_config.h"
#include "game/online/config/remote_settings.h"
#include "game/online/config/settings/item_overrides.h"
#include "game/progression/eggs/eggs_manager.h"
#include "game/progression/levels/experience_controller.h"
#include "game/progression/levels/player_experience.h"
#include "game/progression/skins/skins_store.h"
#include "game/storage/storage.h"
#include "support/log_watch.h"
#include "support/test_world.h"

namespace quenzo {
namespace {

// A category that sells its tag as it stands.
constexpr int kPlainCategory = ItemCategory::kEgg;

class LobbyPrices : public testing::Test {
 protected:
  LobbyPrices() {
    config = GameObject::Create("Config")->AddComponent<RemoteConfig>();
    RemoteConfig::Instance = config;
  }

  void Offer(const std::string& tag, int coins, std::optional<int> remoteDiscount) {
    RemoteSettings::Prices[tag] = ItemPrice::Coins(coins);
    if (remoteDiscount) config->itemValues[tag] = {*remoteDiscount};
  }

  Ref<RemoteConfig> config;
};

TEST_F(LobbyPrices, RemoteDiscountsRoundToFiveAndStopAtNinety) {
  struct Case {
    int coins;
    int discount;
    int badge;
    int price;
  };
  const Case cases[] = {
      {100, 33, 35, 65},  // The badge rounds up, and the price follows the badge.
      {100, 95, 90, 10},  // At most 90 % off.
      {87, 30, 30, 60},   // 60.9 rounds to 61, which goes down to 60.
      {90, 30, 30, 65},   // 63 goes up to 65.
      {100, 0, 0, 100},
  };
  for (const Case& c : cases) {
    const std::string tag = "offer_" + std::to_string(c.coins) + "_" + std::to_string(c.discount);
    Offer(tag, c.coins, c.discount);
    bool roundToFive = false;
    EXPECT_EQ(ItemPrices::GetDiscountPercent(tag, roundToFive), c.badge) << tag;
    EXPECT_TRUE(roundToFive) << tag;
    EXPECT_EQ(ItemPrices::GetItemPrice(tag, kPlainCategory, false, true, false).get_Amount(), c.price) << tag;
    EXPECT_EQ(ItemPrices::GetItemPrice(tag, kPlainCategory, false, false, false).get_Amount(), c.coins) << tag;
  }
}

TEST_F(LobbyPrices, AnUnpricedItemCostsTenCoinsAndAnUnknownDiscountIsNone) {
  const ItemPrice price = ItemPrices::GetItemPrice("no_such_item", kPlainCategory, false, true, false);
  EXPECT_EQ(price, ItemPrice::Coins(10));
  bool roundToFive = true;
  EXPECT_EQ(ItemPrices::GetDiscountPercent("no_such_item", roundToFive), 0);
  EXPECT_FALSE(roundToFive);
}

TEST(LobbyHubText, AValueShowsItsChange) {
  EXPECT_EQ(ItemInfo::FormatValueWithDelta(10, 10), "10");
  EXPECT_NE(ItemInfo::FormatValueWithDelta(10, 12).find("+2"), std::string::npos);
  EXPECT_NE(ItemInfo::FormatValueWithDelta(10, 8).find("-2"), std::string::npos);
}

TEST(LobbyHubCategories, CodesMapToTheListsThatServeThem) {
  const std::pair<int, int> bases[] = {{1400, 8}, {2200, 8}, {2100, 6}, {2000, 2000}, {7, 7}};
  for (const auto& [code, base] : bases)
    EXPECT_EQ(ArmouryCategories::BaseCategoryOf(code), base) << code;
  EXPECT_TRUE(ArmouryCategories::IsWeaponCategory(5));
  EXPECT_FALSE(ArmouryCategories::IsWeaponCategory(6));
  for (const int worn : {6, 7, 9, 10, 12})
    EXPECT_TRUE(ArmouryCategories::IsChainCategory(worn)) << worn;
  for (const int other : {0, 8, 11, 2000, 12500})
    EXPECT_FALSE(ArmouryCategories::IsChainCategory(other)) << other;
  for (const int code : ArmouryCategories::AllCategories()) {
    EXPECT_EQ(ArmouryCategories::CategoryOfName(ArmouryCategories::CategoryName(code)), code);
  }
}

TEST(LobbyHubCategories, AGroupViewHasNoBaseOfItsOwn) {
  ExpectedErrors errors("group view");
  EXPECT_EQ(ArmouryCategories::BaseCategoryOf(ArmouryCategories::kWearGroup), ArmouryCategories::kWearGroup);
}

// The armour's page is the carousel and a section of skins has no page: neither lists anything of its own, and asking
// for a section's list is a fault that the log names.
TEST(LobbyHubCategories, TheArmourAndTheSkinSectionsListNothingOfTheirOwn) {
  ASSERT_FALSE(ArmouryChoice::ItemsOf(ItemCategory::kHat).empty());
  EXPECT_TRUE(ArmouryChoice::ItemsOf(ItemCategory::kArmour).empty());
  EXPECT_TRUE(ArmouryChoice::ItemsOf(ItemCategory::kTiered).empty());
  ExpectedErrors errors("not listed on a page of their own");
  for (const int section : ItemCategory::kUnlistedSkinSections)
    EXPECT_TRUE(ArmouryChoice::ItemsOf(section).empty()) << section;
  EXPECT_EQ(errors.count(), static_cast<int>(ItemCategory::kUnlistedSkinSections.size()));
  EXPECT_FALSE(ArmouryChoice::ItemsOf(ItemCategory::kSkin).empty());
}

// An offers page lists what its categories offer that the server features and the player has not bought: the featured
// list's items first, then the second list's that the first leaves out, each part in the order of the categories'
// pages; then what was bought there. A chain is named by its first item and offered at its step on sale.
TEST(LobbyHubCategories, AnOffersPageListsTheFeaturedItemsNotYetBought) {
  using Tags = std::vector<std::string>;
  struct Case {
    const char* what;
    Tags featured;
    Tags moreFeatured;
    Tags owned;
    std::vector<HubSelection> bought;
    int group;
    Tags listed;
  };
  const Tags nothing;
  const std::vector<Case> cases = {
      {"nothing featured: only what was bought here",
       nothing,
       nothing,
       {"ranger_hat"},
       {{"ranger_hat", ItemCategory::kHat}},
       ArmouryCategories::kWearGroup,
       {"ranger_hat"}},
      {"what is not featured stays off the page",
       {"pirate_hat"},
       nothing,
       nothing,
       {},
       ArmouryCategories::kWearGroup,
       {"pirate_hat"}},
      {"the featured part comes first, in the pages' order",
       {"medic_cape", "pirate_hat"},
       {"spring_boots", "top_hat"},
       nothing,
       {},
       ArmouryCategories::kWearGroup,
       {"pirate_hat", "medic_cape", "top_hat", "spring_boots"}},
      {"an item of both lists is listed once, in the first part",
       {"spring_boots"},
       {"spring_boots", "ranger_hat"},
       nothing,
       {},
       ArmouryCategories::kWearGroup,
       {"spring_boots", "ranger_hat"}},
      {"what is owned is left out",
       {"ranger_hat", "pumpkin_mask"},
       nothing,
       {"pumpkin_mask"},
       {},
       ArmouryCategories::kWearGroup,
       {"ranger_hat"}},
      {"a chain named by its first item stands at its step on sale",
       {"medic_cape"},
       nothing,
       {"medic_cape"},
       {},
       ArmouryCategories::kWearGroup,
       {"medic_mantle"}},
      {"a chain named by the step on sale",
       nothing,
       {"medic_mantle"},
       {"medic_cape"},
       {},
       ArmouryCategories::kWearGroup,
       {"medic_mantle"}},
      {"gadgets and wear each list their own",
       {"gadget_jetpack", "ranger_hat"},
       {"gadget_frag_grenade"},
       nothing,
       {},
       ArmouryCategories::kGadgetsGroup,
       {"gadget_jetpack", "gadget_frag_grenade"}},
  };
  const Ref<RemoteConfig> config = GameObject::Create("Config")->AddComponent<RemoteConfig>();
  for (const Case& each : cases) {
    RemoteConfig::Instance = config;
    config->featuredOffers = each.featured;
    config->moreFeaturedOffers = each.moreFeatured;
    ArmouryChoice::boughtInGroup = each.bought;
    for (const std::string& tag : each.owned)
      Storage::SetInt(tag, 1, true);
    Tags listed;
    for (const HubSelection& item : ArmouryChoice::ItemsOf(each.group))
      listed.push_back(item.tag);
    EXPECT_EQ(listed, each.listed) << each.what;
    for (const std::string& tag : each.owned)
      Storage::SetInt(tag, 0, true);
  }
  // Without the server's configuration nothing is featured.
  RemoteConfig::Instance = nullptr;
  ArmouryChoice::boughtInGroup.clear();
  EXPECT_TRUE(ArmouryChoice::ItemsOf(ArmouryCategories::kWearGroup).empty());
  EXPECT_TRUE(ArmouryChoice::ItemsOf(ArmouryCategories::kGadgetsGroup).empty());
}

// Every item that the shipped main document features is one that an offers page lists, so that a misspelt or a
// withdrawn item does not leave a page short without a word.
TEST(LobbyHubCategories, TheShippedDocumentFeaturesRealItems) {
  // What the wear and gadget pages list, and the chains they stand in, with the gadgets of every tier, which a player
  // is offered as his level reaches them; weapons are sold by the catalogue.
  std::set<std::string> listed;
  for (const UpgradeCatalogue::Chain& chain : UpgradeCatalogue::get_Chains())
    listed.insert(chain.begin(), chain.end());
  for (const int group : {ArmouryCategories::kWearGroup, ArmouryCategories::kGadgetsGroup}) {
    for (const int member : ArmouryCategories::groupCategories().at(group)) {
      for (const HubSelection& item : ArmouryChoice::ItemsOf(member)) {
        listed.insert(item.tag);
        const auto* chain = ItemCategory::IsGadget(member) ? UpgradeCatalogue::GetChain(item.tag)
                                                           : ItemCategoryTable::FindChain(item.tag);
        if (chain) listed.insert(chain->front());
      }
    }
  }
  const ContentNode document = ContentFiles::Load("server/main_config.yaml");
  for (const char* list : {"featuredOffers", "moreFeaturedOffers"}) {
    const auto names = document[list].As<std::vector<std::string>>();
    EXPECT_GE(names.size(), 20u) << list;
    for (const std::string& name : names)
      EXPECT_TRUE(listed.contains(name) || ItemRegistry::IsInCatalogue(name)) << list << " " << name;
  }
}

// A gadget page lists the highest level owned of each chain of its category, and a chain of which nothing is owned
// once the player's tier reaches its level's; the chains follow the tier of their first level, in the catalogue's
// order within a tier.
TEST(LobbyHubCategories, AGadgetPageListsWhatThePlayersTierReachesByTheChainsTier) {
  using Tags = std::vector<std::string>;
  struct Case {
    const char* what;
    int tier;
    Tags owned;
    Tags listed;
  };
  const Case cases[] = {
      {"a newcomer sees the first tier's",
       0,
       {},
       {"gadget_proximity_mine", "gadget_frag_grenade", "gadget_fire_flask"}},
      {"one owned before its tier is listed at its chain's tier",
       0,
       {"gadget_gravity_bomb", "gadget_pop_mine"},
       {"gadget_proximity_mine", "gadget_frag_grenade", "gadget_fire_flask", "gadget_pop_mine", "gadget_gravity_bomb"}},
      {"a higher tier lists more, by the tier of each chain",
       2,
       {"gadget_frost_seeker"},
       {"gadget_proximity_mine", "gadget_frag_grenade", "gadget_fire_flask", "gadget_smoke_bomb", "gadget_zap_spike",
        "gadget_frost_seeker", "gadget_pop_mine"}},
      {"the last tier lists every chain",
       5,
       {},
       {"gadget_proximity_mine", "gadget_frag_grenade", "gadget_fire_flask", "gadget_smoke_bomb", "gadget_zap_spike",
        "gadget_frost_seeker", "gadget_pop_mine", "gadget_dragon_horn", "gadget_charm_bomb", "gadget_gravity_bomb"}},
  };
  // The levels that the chains stand at are taken once, for a newcomer: each chain's first.
  ASSERT_EQ(UpgradeCatalogue::CurrentLevelTag("gadget_gravity_bomb"), "gadget_gravity_bomb");
  for (const Case& each : cases) {
    const int level = ExperienceController::tierThresholds().at(each.tier);
    Storage::SetInt(PlayerExperience::LevelReachedKey(level), 1, true);
    for (const std::string& tag : each.owned)
      Storage::SetInt(tag, 1, true);
    ASSERT_EQ(ExperienceController::GetCurrentTier(), each.tier) << each.what;
    Tags listed;
    for (const HubSelection& item : ArmouryChoice::ItemsOf(ItemCategory::kThrowingGadget)) {
      EXPECT_EQ(item.category, ItemCategory::kThrowingGadget);
      listed.push_back(item.tag);
    }
    EXPECT_EQ(listed, each.listed) << each.what;
    for (const std::string& tag : each.owned)
      Storage::SetInt(tag, 0, true);
    if (each.tier > 0) Storage::SetInt(PlayerExperience::LevelReachedKey(level), 0, true);
  }
}

// The eggs page lists the eggs still waiting, the newest first: a ready egg is hatched by the Hatch button, not chosen.
TEST(LobbyHubCategories, TheEggsPageListsTheWaitingEggsNewestFirst) {
  ItemOverrides::EggHatchMinutes[EggsManager::kDeviceClockEggId] = 60;
  const Ref<EggsManager> eggs = EggsManager::get_Instance();
  std::vector<std::shared_ptr<Egg>> added;
  for (int egg = 0; egg < 3; ++egg)
    added.push_back(eggs->AddEggById(EggsManager::kDeviceClockEggId));
  ASSERT_TRUE(added[0] && added[1] && added[2]);
  ASSERT_TRUE(eggs->GetEggsMatchingSecondFilter().empty());
  added[1]->state.ready = true;
  std::vector<std::string> listed;
  for (const HubSelection& item : ArmouryChoice::ItemsOf(ItemCategory::kEgg)) {
    EXPECT_EQ(item.category, ItemCategory::kEgg);
    listed.push_back(item.tag);
  }
  EXPECT_EQ(listed, (std::vector<std::string>{"3", "1"}));
  EXPECT_EQ(eggs->RemoveEggsOf(EggsManager::kDeviceClockEggId), 3);
  ItemOverrides::EggHatchMinutes.erase(EggsManager::kDeviceClockEggId);
}

// Without the shop nothing is paid and nothing is called back; with it a balance that covers the price pays, and a
// short one charges nothing and opens the shop.
TEST(LobbyPayment, ABalanceThatCoversThePricePaysAndAShortOneChargesNothing) {
  Storage::SetInt(CoinsCurrency::CoinsKey, 65);
  int paid = 0;
  int shortOf = 0;
  CurrencyPayment::PayWithCurrency(nullptr, ItemPrice::Coins(65), [&] { ++paid; }, [&] { ++shortOf; });
  EXPECT_EQ(Storage::GetInt(CoinsCurrency::CoinsKey), 65);
  EXPECT_EQ(paid + shortOf, 0);

  RemoteConfig::Instance = GameObject::Create("Config")->AddComponent<RemoteConfig>();
  SpawnObject("prefab: menus/shop/currency_shop");
  FrameLoop::Step();
  ASSERT_TRUE(CurrencyShop::get_Instance());
  CurrencyPayment::PayWithCurrency(nullptr, ItemPrice::Coins(65), [&] { ++paid; }, [&] { ++shortOf; });
  EXPECT_EQ(Storage::GetInt(CoinsCurrency::CoinsKey), 0);
  CurrencyPayment::PayWithCurrency(nullptr, ItemPrice::Coins(1), [&] { ++paid; }, [&] { ++shortOf; });
  EXPECT_EQ(Storage::GetInt(CoinsCurrency::CoinsKey), 0);
  EXPECT_EQ(paid, 1);
  EXPECT_EQ(shortOf, 1);
}

// The player's skins stand in the order in which they were first painted, whatever order saving and the cloud left.
TEST(LobbyHubSkins, CustomSkinsAreOrderedByTheirNumbers) {
  SkinsStore::customSkinIds = {"639100", "20", "x", "639099", "7"};
  EXPECT_EQ(ArmouryChoice::GetOrderedCustomSkins(), (std::vector<std::string>{"x", "7", "20", "639099", "639100"}));
  // The skins' page lists them so, after the new skin's card and the default skin, before the other stock skins.
  std::vector<std::string> listed;
  for (const HubSelection& item : ArmouryChoice::ItemsOf(ItemCategory::kSkin))
    listed.push_back(item.tag);
  ASSERT_GE(listed.size(), 7u);
  EXPECT_EQ(std::vector<std::string>(listed.begin(), listed.begin() + 7),
            (std::vector<std::string>{ItemRegistry::kDefaultSkinTag, SkinsStore::DefaultSkinId, "x", "7", "20",
                                      "639099", "639100"}));
  SkinsStore::customSkinIds.clear();
  EXPECT_TRUE(ArmouryChoice::GetOrderedCustomSkins().empty());
}

}  // namespace
}  // namespace quenzo
