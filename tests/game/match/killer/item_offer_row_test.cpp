#include "game/match/killer/item_offer_row.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/frame_loop.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "game/core/definitions/coins_key.h"
#include "game/core/definitions/gems_key.h"
#include "game/items/inventory/chain_ownership.h"
#include "game/items/inventory/fixed_weapons.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/offers/item_lists.h"
#include "game/items/registry/item_registry.h"
#include "game/items/registry/upgrade_chains.h"
#include "game/items/weapons/item_prefab.h"
#include "game/items/wear/item_category.h"
#include "game/items/wear/item_category_table.h"
#include "game/items/wear/tiered_item_tags.h"
#include "game/match/killer/opponent_info_window.h"
#include "game/match/player/killer_details.h"
#include "game/match/state/local_player_flags.h"
#include "game/menus/armoury/item_prices.h"
#include "game/menus/armoury/lobby_hub.h"
#include "game/online/config/remote_config.h"
#include "game/online/config/remote_settings.h"
#include "game/progression/levels/experience_controller.h"
#include "game/storage/storage.h"
#include "support/test_world.h"
#include "support/tidy_scene.h"

namespace quenzo {
namespace {

// A weapon of the catalogue for sale in `currency`; with `locked`, one needing a tier above the first or not.
std::string WeaponFor(const std::string& currency, std::optional<bool> locked = {}) {
  for (const ItemRecord& record : ItemRegistry::get_Records()) {
    const std::string& tag = record.get_Tag();
    const int category = ItemRegistry::GetCategory(tag);
    if (!ItemOfferRow::IsBuyable(tag, category)) continue;
    const auto price = ItemPrices::TryGetItemPrice(tag, category, false, true, false);
    const Ref<ItemPrefab> weapon = ItemRegistry::LoadWeaponComponentOfTag(tag);
    if (!price || price->get_Currency() != currency || !weapon) continue;
    if (!locked || (weapon->requiredTier > 0) == *locked) return tag;
  }
  return {};
}

// One row of the real killer's window, for a player at the first level.
class ItemOfferRowTest : public testing::Test {
 protected:
  ItemOfferRowTest() {
    ExperienceController::Instance = GameObject::Create("Experience")->AddComponent<ExperienceController>();
    window = SpawnObject("prefab: match/killer_window")->GetComponent<OpponentInfoWindow>();
    row = window->transform()->Find("Offers/SuggestionA")->GetComponent<ItemOfferRow>();
  }
  // The tests share a process when they are run together: each leaves the player owning what it found owned, with
  // the balances that it found.
  ~ItemOfferRowTest() override {
    LocalPlayerFlags::Current().watchingKiller = false;
    for (const auto& [key, value] : stored_) {
      if (Storage::GetInt(key, true) != value) Storage::SetInt(key, value, true);
    }
  }

  bool Shown(const Ref<GameObject>& object) const { return object->activeSelf(); }

  static std::vector<std::pair<std::string, int>> StoredNow() {
    std::vector<std::pair<std::string, int>> stored;
    for (const std::string key : {CoinsCurrency::CoinsKey, GemsCurrency::GemsKey}) {
      stored.emplace_back(key, Storage::GetInt(key, true));
    }
    for (const ItemRecord& record : ItemRegistry::get_Records()) {
      const std::string key = ItemRegistry::GetStorageKeyOfTag(record.get_Tag());
      if (!key.empty()) stored.emplace_back(key, Storage::GetInt(key, true));
    }
    return stored;
  }

  // Declared before anything that the fixture makes.
  TidyScene tidy_;
  const std::vector<std::pair<std::string, int>> stored_ = StoredNow();
  Ref<OpponentInfoWindow> window;
  Ref<ItemOfferRow> row;
};

// A chain of three or more weapons whose first is for sale to a beginner.
const UpgradeChains::Chain* ChainOpenToABeginner() {
  for (const UpgradeChains::Chain& chain : UpgradeChains::chains()) {
    if (chain.size() < 3 || !ItemRegistry::IsInCatalogue(chain[0]) || ItemRegistry::IsAltOnlyTag(chain[0])) continue;
    const Ref<ItemPrefab> first = ItemRegistry::LoadWeaponComponentOfTag(chain[0]);
    if (first && first->requiredTier <= 0) return &chain;
  }
  return nullptr;
}

void Own(const std::string& tag) {
  Storage::SetInt(ItemRegistry::GetStorageKeyOfTag(tag), 1, true);
}

TEST_F(ItemOfferRowTest, ThePriceShowsInTheColourAndIconOfItsCurrency) {
  const std::string tag = WeaponFor(CoinsCurrency::CoinsKey);
  ASSERT_FALSE(tag.empty());
  struct Case {
    std::optional<ItemPrice> served;
    const char* sprite;
    int size;
    Color32 colour;
  };
  const Case cases[] = {{std::nullopt, "coin", 24, ItemOfferRow::kCoinsColour},
                        {ItemPrice::Gems(12), "gem", 30, ItemOfferRow::kGemsColour}};
  for (const Case& expected : cases) {
    if (expected.served) RemoteSettings::Prices[ItemRegistry::GetAltKeyOfTag(tag)] = *expected.served;
    row->Set(tag);
    ASSERT_TRUE(row->get_Price()) << expected.sprite;
    if (expected.served) EXPECT_EQ(*row->get_Price(), *expected.served);
    EXPECT_EQ(row->priceIcon->spriteName(), expected.sprite);
    EXPECT_EQ(row->priceIcon->width(), expected.size);
    EXPECT_EQ(Color32(row->priceLabel->color()), expected.colour);
    EXPECT_EQ(row->priceLabel->text(), std::to_string(row->get_Price()->get_Amount()));
  }
  RemoteSettings::Prices.erase(ItemRegistry::GetAltKeyOfTag(tag));
}

TEST_F(ItemOfferRowTest, AWeaponOfAHigherTierShowsTheLevelThatOpensItInsteadOfBuy) {
  const std::string tag = WeaponFor(CoinsCurrency::CoinsKey, true);
  ASSERT_FALSE(tag.empty());
  row->Set(tag);
  EXPECT_FALSE(Shown(row->buyButton));
  ASSERT_TRUE(Shown(row->lockLabel->gameObject()));
  const int tier = ItemRegistry::LoadWeaponComponentOfTag(tag)->requiredTier;
  EXPECT_EQ(row->lockLabel->text(), "Opens at level " + std::to_string(ExperienceController::tierThresholds()[tier]));
}

// The killer's weapon is shown whether or not the player owns it: owned, its row says so where the price would stand,
// as the row of a weapon just bought does.
TEST_F(ItemOfferRowTest, AnOwnedItemSaysSoInPlaceOfItsPriceAndNoItemHidesTheRow) {
  const Ref<Transform> owned = row->transform()->Find("Owned");
  ASSERT_TRUE(owned) << "the row has no way to say that the item is owned";
  const std::string tag = WeaponFor(CoinsCurrency::CoinsKey, false);
  ASSERT_FALSE(tag.empty());
  row->Set(tag);
  EXPECT_TRUE(Shown(row->buyButton));
  EXPECT_FALSE(Shown(owned->gameObject())) << "an item on sale is said to be owned";
  Own(tag);
  row->Set(tag);
  EXPECT_TRUE(Shown(row->gameObject()));
  EXPECT_FALSE(Shown(row->buyButton));
  EXPECT_FALSE(Shown(row->lockLabel->gameObject()));
  ASSERT_TRUE(Shown(owned->gameObject())) << "an owned item shows neither a price nor why";
  EXPECT_EQ(owned->GetComponent<UILabel>()->term(), "armoury.owned");
  row->Set("");
  EXPECT_FALSE(Shown(row->gameObject()));
}

// A weapon is for sale as the next step of its chain, or as the member sold outright, and not otherwise.
TEST_F(ItemOfferRowTest, AWeaponIsSoldAsTheNextStepOfItsChainOrAsTheMemberSoldOutright) {
  const UpgradeChains::Chain* found = ChainOpenToABeginner();
  ASSERT_TRUE(found);
  const UpgradeChains::Chain& chain = *found;
  ASSERT_EQ(ChainOwnership::ResolveChainMember(chain[0]), chain[0]);
  const int category = ItemRegistry::GetCategory(chain[0]);
  EXPECT_TRUE(ItemOfferRow::IsBuyable(chain[0], category));
  EXPECT_FALSE(ItemOfferRow::IsBuyable(chain[1], category)) << "the first step is not owned";
  Own(chain[0]);
  EXPECT_FALSE(ItemOfferRow::IsBuyable(chain[0], category)) << "owned";
  EXPECT_TRUE(ItemOfferRow::IsBuyable(chain[1], category)) << "the next step";
  EXPECT_FALSE(ItemOfferRow::IsBuyable(chain[2], category)) << "a step beyond the next";
}

// Bought from the killer's window, a weapon is the step of its chain on sale: the one above the highest owned. The
// armoury hears of the grant as of a purchase there.
TEST_F(ItemOfferRowTest, BuyingAWeaponGivesTheStepOfItsChainThatIsOnSale) {
  const UpgradeChains::Chain* found = ChainOpenToABeginner();
  ASSERT_TRUE(found);
  const UpgradeChains::Chain& chain = *found;
  Own(chain[1]);
  // The shop that the menu keeps for the rest of the game.
  RemoteConfig::Instance = GameObject::Create("Config")->AddComponent<RemoteConfig>();
  SpawnObject("prefab: menus/shop/currency_shop");
  FrameLoop::Step();
  const Ref<LobbyHub> hub = GameObject::CreateDormant("Hub")->AddComponent<LobbyHub>();
  LobbyHub::Instance = hub;
  std::vector<std::string> heard;
  hub->onItemPurchased = [&heard](const std::string& tag) { heard.push_back(tag); };
  Storage::SetInt(CoinsCurrency::CoinsKey, 100000);
  Storage::SetInt(GemsCurrency::GemsKey, 100000);

  row->Set(chain[0]);
  ASSERT_TRUE(Shown(row->buyButton));
  window->OnBuy(row, row->buyButton);
  EXPECT_EQ(heard, std::vector<std::string>{chain[2]});
  hub->onItemPurchased = nullptr;
  LobbyHub::Instance = nullptr;
}

// The grenade is named as the pack it is sold in; the turret and the mech show at the killer's tier, other weapons at
// none.
TEST_F(ItemOfferRowTest, TheWeaponRowNamesThePackAndLevelsTheTurretAndTheMech) {
  row->Set(TieredItemTags::kGrenade);
  EXPECT_EQ(row->nameLabel->text(), "Grenades");
  KillerDetails killer;
  killer.turretLevel = 2;
  killer.mechLevel = 4;
  const std::pair<std::string, std::optional<int>> cases[] = {{TieredItemTags::kTurret, 3},
                                                              {TieredItemTags::kMech, 5},
                                                              {TieredItemTags::kGrenade, std::nullopt},
                                                              {FixedWeapons::GetDefaultWeaponTag(), std::nullopt}};
  for (const auto& [tag, level] : cases) {
    killer.weaponTag = tag;
    EXPECT_EQ(OpponentInfoWindow::WeaponLevel(killer), level) << tag;
  }
}

// Shown, the window is the current one and the wait for a respawn is on; hidden, neither. Brought back by anything
// but that wait, it hides again.
TEST_F(ItemOfferRowTest, TheWindowShowsOnlyWhileThePlayerWaitsToRespawn) {
  KillerDetails killer;
  killer.nickname = "Marble";
  window->Show(killer);
  EXPECT_TRUE(window->gameObject()->activeSelf());
  EXPECT_EQ(OpponentInfoWindow::get_Current(), window);
  EXPECT_TRUE(LocalPlayerFlags::Current().watchingKiller);
  window->Hide();
  EXPECT_FALSE(window->gameObject()->activeSelf());
  EXPECT_FALSE(OpponentInfoWindow::get_Current());
  EXPECT_FALSE(LocalPlayerFlags::Current().watchingKiller);
  for (const bool waiting : {false, true}) {
    LocalPlayerFlags::Current().watchingKiller = waiting;
    window->gameObject()->SetActive(false);
    window->gameObject()->SetActive(true);
    EXPECT_EQ(window->gameObject()->activeSelf(), waiting);
  }
}

// The offers come in the frame after the window, the killer's weapon first; a window hidden by then gets none.
TEST_F(ItemOfferRowTest, TheOffersFollowTheWindowInTheNextFrame) {
  const Ref<ItemOfferRow> weaponRow = window->transform()->Find("Offers/Weapon")->GetComponent<ItemOfferRow>();
  KillerDetails killer;
  killer.weaponTag = FixedWeapons::GetDefaultWeaponTag();
  window->Show(killer);
  EXPECT_EQ(weaponRow->get_ItemTag(), "");
  FrameLoop::Step();
  EXPECT_EQ(weaponRow->get_ItemTag(), killer.weaponTag);

  window->Hide();
  window->Show(killer);
  window->Hide();
  FrameLoop::Step();
  EXPECT_EQ(weaponRow->get_ItemTag(), "");
}

// A row a frame: the killer's weapon, then the strongest weapon on sale, then the second offer, each as the window
// weighs them all at once; a window shown again in between gets only its own showing's rows.
TEST_F(ItemOfferRowTest, TheOfferRowsComeOneAFrameAsTheyAreWeighedAtOnce) {
  const Ref<ItemManager> items = GameObject::Create("Items")->AddComponent<ItemManager>();
  for (int frame = 0; frame < 1000 && !items->get_LoadSynchronously(); ++frame) {
    FrameLoop::Step();
  }
  const auto rowOf = [&](const char* path) { return window->transform()->Find(path)->GetComponent<ItemOfferRow>(); };
  const Ref<ItemOfferRow> weaponRow = rowOf("Offers/Weapon");
  const Ref<ItemOfferRow> firstRow = rowOf("Offers/SuggestionA");
  const Ref<ItemOfferRow> secondRow = rowOf("Offers/SuggestionB");
  const OpponentInfoWindow::Suggestions offers = OpponentInfoWindow::Suggest();
  ASSERT_FALSE(offers.first.empty());
  ASSERT_FALSE(offers.second.empty());
  KillerDetails killer;
  killer.weaponTag = FixedWeapons::GetDefaultWeaponTag();
  window->Show(killer);
  const auto tags = [&] {
    return std::vector<std::string>{weaponRow->get_ItemTag(), firstRow->get_ItemTag(), secondRow->get_ItemTag()};
  };
  const std::vector<std::vector<std::string>> frames = {{killer.weaponTag, "", ""},
                                                        {killer.weaponTag, offers.first, ""},
                                                        {killer.weaponTag, offers.first, offers.second}};
  for (const std::vector<std::string>& expected : frames) {
    FrameLoop::Step();
    EXPECT_EQ(tags(), expected);
  }

  window->Hide();
  window->Show(killer);
  FrameLoop::Step();
  window->Hide();
  KillerDetails unarmed;
  window->Show(unarmed);
  for (int frame = 0; frame < 3; ++frame)
    FrameLoop::Step();
  EXPECT_EQ(tags(), (std::vector<std::string>{"", offers.first, offers.second}));
  EXPECT_FALSE(weaponRow->gameObject()->activeSelf());
}

// The weapons suggested are those the player may buy now, strongest first: none he owns, none above his tier, and
// buying one takes only that one out of the list.
TEST_F(ItemOfferRowTest, TheSuggestedWeaponsAreThoseOnSaleToThePlayerAndLeaveWhenBought) {
  const Ref<ItemManager> items = GameObject::Create("Items")->AddComponent<ItemManager>();
  for (int frame = 0; frame < 1000 && !items->get_LoadSynchronously(); ++frame) {
    FrameLoop::Step();
  }
  const std::vector<std::string> before = OpponentInfoWindow::CandidateWeapons();
  ASSERT_GE(before.size(), 3u);
  std::optional<float> stronger;
  for (const std::string& tag : before) {
    const Ref<ItemPrefab> weapon = ItemRegistry::LoadWeaponComponentOfTag(tag);
    ASSERT_TRUE(weapon) << tag;
    EXPECT_LE(weapon->requiredTier, ExperienceController::GetTierFromLiveLevel()) << tag;
    if (stronger) EXPECT_LE(weapon->GetLevelFactor(), *stronger) << tag;
    stronger = weapon->GetLevelFactor();
  }
  const ItemLists::Tags helmets = ItemCategoryTable::chainsByCategory().at(ItemCategory::kHat).front();
  EXPECT_EQ(ItemLists::ExcludedTags(helmets, true, true, false, true), helmets);
  // What is offered of every item is what is not left out.
  ItemLists::Tags everything;
  for (const ItemRecord& record : ItemRegistry::get_Records()) {
    everything.push_back(record.get_Tag());
  }
  const ItemLists::Tags leftOut = ItemLists::ExcludedTags(everything, true, true, false, true);
  ItemLists::Tags kept;
  std::ranges::copy_if(everything, std::back_inserter(kept),
                       [&](const std::string& tag) { return std::ranges::find(leftOut, tag) == leftOut.end(); });
  EXPECT_EQ(ItemLists::OfferedTags(everything, true, true, false, true), kept);
  EXPECT_FALSE(kept.empty());

  Own(before[1]);
  std::vector<std::string> expected = before;
  expected.erase(expected.begin() + 1);
  EXPECT_EQ(OpponentInfoWindow::CandidateWeapons(), expected);
}

}  // namespace
}  // namespace quenzo
