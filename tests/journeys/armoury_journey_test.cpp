#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <chrono>
#include <set>
#include <sstream>

#include "engine/animation/animation.h"
#include "engine/base/text.h"
#include "engine/device/player_prefs.h"
#include "engine/render/camera.h"
#include "engine/render/display.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/render/shader.h"
#include "engine/render/texture_2d.h"
#include "engine/scene/layers.h"
#include "engine/ui/controls/ui_button.h"
#include "engine/ui/controls/ui_camera.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_texture.h"
#include "engine/ui/ui_widget.h"
#include "game/core/definitions/coins_key.h"
#include "game/core/definitions/item_links.h"
#include "game/core/definitions/item_storage_keys.h"
#include "game/core/definitions/layer_names.h"
#include "game/core/definitions/progress_keys.h"
#include "game/core/definitions/scene_names.h"
#include "game/core/flow/scene_loader.h"
#include "game/core/util/common_utils.h"
#include "game/items/gadgets/upgrade_catalogue.h"
#include "game/items/inventory/chain_ownership.h"
#include "game/items/inventory/fixed_weapons.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/inventory/personal_discounts.h"
#include "game/items/pets/definition_collection.h"
#include "game/items/pets/egg_state.h"
#include "game/items/registry/item_id_table.h"
#include "game/items/registry/item_registry.h"
#include "game/items/registry/item_tag_table.h"
#include "game/items/weapons/arsenal.h"
#include "game/items/weapons/weapon_names.h"
#include "game/items/wear/item_category.h"
#include "game/localization/localizer.h"
#include "game/match/weapons/spawned_object_holder.h"
#include "game/menus/armoury/armoury_cameras.h"
#include "game/menus/armoury/armoury_categories.h"
#include "game/menus/armoury/armoury_category_rows.h"
#include "game/menus/armoury/armoury_choice.h"
#include "game/menus/armoury/armoury_closing.h"
#include "game/menus/armoury/armoury_figure.h"
#include "game/menus/armoury/armoury_figure_turning.h"
#include "game/menus/armoury/armoury_hints.h"
#include "game/menus/armoury/armoury_item_state.h"
#include "game/menus/armoury/armoury_purchases.h"
#include "game/menus/armoury/armoury_tour.h"
#include "game/menus/armoury/armoury_visibility.h"
#include "game/menus/armoury/category_cell.h"
#include "game/menus/armoury/display_switches.h"
#include "game/menus/armoury/item_card_grid.h"
#include "game/menus/armoury/item_grants.h"
#include "game/menus/armoury/item_info_window.h"
#include "game/menus/armoury/item_list_cell.h"
#include "game/menus/armoury/item_prices.h"
#include "game/menus/armoury/lobby_hub.h"
#include "game/menus/armoury/lobby_item_card.h"
#include "game/menus/armoury/new_item_badges.h"
#include "game/menus/armoury/nickname_prompt.h"
#include "game/menus/armoury/preview_hint.h"
#include "game/menus/armoury/preview_rotation.h"
#include "game/menus/armoury/worn_items.h"
#include "game/menus/main/lobby_scene_object.h"
#include "game/menus/pause/pause_toggle.h"
#include "game/menus/shop/currency_shop.h"
#include "game/menus/widgets/lists/item_card.h"
#include "game/online/config/remote_config.h"
#include "game/online/config/remote_settings.h"
#include "game/online/profile/profile_window.h"
#include "game/online/services/online_services.h"
#include "game/progression/appearance/character_preview.h"
#include "game/progression/eggs/eggs_manager.h"
#include "game/progression/league/league_progress.h"
#include "game/progression/league/rank_progress.h"
#include "game/progression/levels/experience_controller.h"
#include "game/progression/levels/player_experience.h"
#include "game/progression/pets/pet_hatch_window.h"
#include "game/progression/rating/match_rating.h"
#include "game/progression/skins/item_skin.h"
#include "game/progression/skins/item_skin_catalogue.h"
#include "game/progression/skins/skins_store.h"
#include "game/startup/training_state.h"
#include "game/storage/storage.h"
#include "support/first_steps.h"
#include "support/journey.h"
#include "support/layout.h"
#include "support/skin_pixels.h"
#include "support/training_lessons.h"

namespace quenzo {
namespace {

using Clock = std::chrono::steady_clock;

class ArmouryJourney : public Journey {
 protected:
  TestProfile profile = TrainedProfile().WithCoins(5000).WithGems(500).StartingIn("Blank");
};

LobbyHub& Hub() {
  return *LobbyHub::Instance;
}

// A part of the armoury's information panel, shown or not.
Ref<GameObject> Part(const std::string& path) {
  const Ref<Transform> found = Hub().transform()->Find("Screen/Info/" + path);
  if (!found) throw NullReference("no " + path + " in the information panel");
  return found->gameObject();
}

// The menu's armoury button does this.
void OpenArmoury(Game& game) {
  game.WaitUntil("the armoury", [] { return LobbyHub::Instance && ItemManager::sharedManager; });
  ArmouryVisibility::SetLobbyShown(true);
  game.Wait(0.2f);
}

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The first card of the open category that sells something for coins, which the player then taps.
HubSelection TapCardOnSale(Game& game) {
  // The armour stands in a carousel: a tap brings a card to its middle, which chooses it.
  if (Hub().get_Choice()->get_Category() == ItemCategory::kArmour) {
    for (int index = 0; const Ref<GameObject> card = game.Find(fmt::format("Card{:02}", index)); ++index) {
      const Ref<LobbyItemCard> itemCard = card->GetComponent<LobbyItemCard>();
      if (!itemCard->priceBlock->activeSelf() || !itemCard->coinIcon->activeSelf()) continue;
      if (Hub().get_Choice()->get_Current().tag != itemCard->displayTag) {
        game.Tap(card->name());
        game.Wait(1.5f);
      }
      return {itemCard->displayTag, ItemCategory::kArmour};
    }
  }
  for (const Ref<ItemListCell>& cell : Hub().get_CardGrid()->FilledCards()) {
    const HubSelection& item = cell->get_Item();
    if (ArmouryItemState::TagOnSale(item).empty()) continue;
    const auto price = ItemPrices::TryGetItemPrice(item.tag, item.category, false, true, false);
    if (!price || price->get_Currency() != CoinsCurrency::CoinsKey) continue;
    // A second tap on the chosen card would open its upgrades.
    if (!(Hub().get_Choice()->get_Current() == item)) game.Tap(cell->gameObject()->name());
    return item;
  }
  ADD_FAILURE() << "nothing on sale in " << ArmouryCategories::CategoryName(Hub().get_Choice()->get_Category());
  return {};
}

struct Shelf {
  const char* tab;
  const char* category;  // The name of its cell.
};

// Every category that sells for coins, by the tab and the cell that open it.
constexpr Shelf kShelves[] = {
    {"Weapons", "Primary"}, {"Weapons", "Backup"},  {"Weapons", "Melee"}, {"Weapons", "Special"},
    {"Weapons", "Sniper"},  {"Weapons", "Heavy"},   {"Gear", "Helmets"},  {"Gear", "Armour"},
    {"Gear", "Capes"},      {"Gear", "Boots"},      {"Gear", "Masks"},    {"Gadgets", "Throwing"},
    {"Gadgets", "Tools"},   {"Gadgets", "Support"},
};

// Each launch is a process of its own: what the first one bought, it notes in the profile for the next.
constexpr char kBoughtNote[] = "journey.bought";

TEST_F(ArmouryJourney, AnItemOfEveryCategoryIsBoughtEquippedAndKeptAfterARestart) {
  Play(profile, [](Game& game) {
    std::string note;
    OpenArmoury(game);
    for (const Shelf& shelf : kShelves) {
      game.Tap(shelf.tab);
      game.Tap(shelf.category);
      const HubSelection item = TapCardOnSale(game);
      const std::string tag = ArmouryItemState::TagOnSale(item);
      const int coins = game.Coins();
      const int price = ItemPrices::GetItemPrice(item.tag, item.category, false, true, false).get_Amount();
      game.Tap("Buy");
      EXPECT_EQ(game.Coins(), coins - price) << tag;
      if (game.CanTap("Equip")) game.Tap("Equip");
      const HubSelection owned{Hub().get_Choice()->get_Current().tag, item.category};
      EXPECT_TRUE(ArmouryItemState::IsOwned(owned)) << tag;
      EXPECT_TRUE(ArmouryItemState::IsEquipped(owned)) << tag;
      EXPECT_TRUE(game.Sees("Equipped")) << tag;
      note += owned.tag + " " + std::to_string(owned.category) + "\n";
    }
    Storage::SetString(kBoughtNote, note);
    // A bought weapon or armour gives the match rating its boost for the next matches.
    EXPECT_EQ(MatchRating::get_Instance().state, MatchRating::State::ItemBought);
    game.Screenshot("armoury_after_purchases");
  });
  Play(profile, [](Game& game) {
    OpenArmoury(game);
    std::istringstream note(Storage::GetString(kBoughtNote));
    std::vector<HubSelection> bought;
    for (HubSelection item; note >> item.tag >> item.category;)
      bought.push_back(item);
    ASSERT_EQ(bought.size(), std::size(kShelves));
    for (const HubSelection& item : bought) {
      EXPECT_TRUE(ArmouryItemState::IsOwned(item)) << item.tag;
      EXPECT_TRUE(ArmouryItemState::IsEquipped(item)) << item.tag;
    }
    EXPECT_EQ(WornItems::GetWeaponSlotTags().at(ItemCategory::kPrimary), bought.front().tag);
  });
}

Ref<CategoryCell> CellOf(int category) {
  const Ref<GameObject> cell = Hub().get_CategoryRows()->FindCell(category);
  return cell ? cell->GetComponent<CategoryCell>() : nullptr;
}

// What a category's cell shows: the picture of what the category holds, or the empty mark alone.
void ExpectCellShows(int category, const Ref<Texture2D>& picture) {
  const Ref<CategoryCell> cell = CellOf(category);
  ASSERT_TRUE(cell) << ArmouryCategories::CategoryName(category);
  EXPECT_EQ(cell->modelView->get_shownObject(), picture) << ArmouryCategories::CategoryName(category);
  EXPECT_EQ(cell->modelView->picture->gameObject()->activeInHierarchy(), static_cast<bool>(picture))
      << ArmouryCategories::CategoryName(category);
  EXPECT_EQ(cell->emptyMarker->activeInHierarchy(), !picture) << ArmouryCategories::CategoryName(category);
}

// Each cell of the category rows shows, over its name, what its category holds now: the weapon carried in the slot,
// the item worn, the chosen skin on a small figure; a category with nothing shows its mark, and a purchase carried
// takes its cell at once.
TEST_F(ArmouryJourney, EachCategorysCellShowsWhatItHoldsNow) {
  Play(profile, [](Game& game) {
    game.FailOnLayoutFaults(true);
    OpenArmoury(game);
    game.Tap("Weapons");
    game.Wait(0.5f);
    const std::vector<std::string> carried = WornItems::GetWeaponSlotTags();
    for (int slot = ItemCategory::kPrimary; slot <= ItemCategory::kHeavy; ++slot) {
      const std::string& tag = carried.at(slot);
      ExpectCellShows(slot, tag.empty() ? nullptr : ArmouryItemState::PictureOf({tag, slot}));
    }
    EXPECT_TRUE(CellOf(ItemCategory::kPrimary)->modelView->get_shownObject()) << "the primary weapon is carried";
    game.LookAtScreen("the weapons' cells");

    // A cell chosen pops what it shows, and settles back.
    const Ref<Transform> popped = CellOf(ItemCategory::kBackup)->model;
    game.Tap("Backup");
    EXPECT_GT(popped->localScale().x, 1.05f);
    game.Wait(0.5f);
    EXPECT_NEAR(popped->localScale().x, 1, 1e-4f);

    // Another primary weapon bought and carried takes the cell.
    game.Tap("Primary");
    const HubSelection item = TapCardOnSale(game);
    game.Tap("Buy");
    if (game.CanTap("Equip")) game.Tap("Equip");
    const std::string bought = WornItems::GetWeaponSlotTags().at(ItemCategory::kPrimary);
    ASSERT_NE(bought, carried.at(ItemCategory::kPrimary)) << item.tag;
    ExpectCellShows(ItemCategory::kPrimary, ArmouryItemState::PictureOf({bought, ItemCategory::kPrimary}));

    game.Tap("Gear");
    game.Wait(0.5f);
    for (const int category :
         {ItemCategory::kHat, ItemCategory::kArmour, ItemCategory::kCape, ItemCategory::kBoots, ItemCategory::kMask}) {
      const std::string worn = WornItems::GetStoredChainSelection(category);
      ExpectCellShows(category, worn.empty() ? nullptr : ArmouryItemState::PictureOf({worn, category}));
    }
    // The skins' cell dresses its figure in the chosen skin.
    const Ref<CategoryCell> skins = CellOf(ItemCategory::kSkin);
    ASSERT_TRUE(skins);
    const std::vector<Ref<Renderer>> figure = skins->modelAnchor->GetComponentsInChildren<Renderer>(true);
    ASSERT_FALSE(figure.empty());
    ASSERT_TRUE(SkinsStore::selectedSkinTexture);
    for (const Ref<Renderer>& part : figure)
      EXPECT_EQ(part->material()->mainTexture, SkinsStore::selectedSkinTexture) << part->gameObject()->name();
    EXPECT_FALSE(skins->emptyMarker->activeSelf());
    game.LookAtScreen("the gear's cells");

    // A painted cape worn (the painter's journeys paint one) stands whole in the capes' cell, in its own colours.
    SkinsStore::customCapeTexture = SkinsStore::GetSolidGreenTexture();
    Storage::SetString(ItemStorageKeys::get_WornCapeKey(), LobbyHub::kCustomCapeValue);
    Hub().RefreshCategoryCells();
    game.Wait(0.2f);
    const Ref<CategoryCell> capes = CellOf(ItemCategory::kCape);
    ASSERT_EQ(capes->modelAnchor->childCount(), 1);
    EXPECT_FALSE(capes->modelView->gameObject()->activeSelf());
    EXPECT_FALSE(capes->emptyMarker->activeSelf());
    const std::vector<Ref<Renderer>> cape = capes->modelAnchor->GetComponentsInChildren<Renderer>(true);
    ASSERT_FALSE(cape.empty());
    for (const Ref<Renderer>& part : cape) {
      EXPECT_EQ(part->material()->mainTexture, SkinsStore::customCapeTexture) << part->gameObject()->name();
      EXPECT_EQ(part->gameObject()->layer(), capes->modelAnchor->gameObject()->layer());
    }
    // Refreshed again, the cell holds one cape, not two.
    Hub().RefreshCategoryCells();
    game.Wait(0.2f);
    EXPECT_EQ(capes->modelAnchor->childCount(), 1);
    game.LookAtScreen("the painted cape's cell");
  });
}

TEST_F(ArmouryJourney, TooLittleMoneyChargesNothing) {
  Play(TrainedProfile().WithCoins(5).StartingIn("Blank"), [](Game& game) {
    OpenArmoury(game);
    game.Tap("Gear");
    const HubSelection item = TapCardOnSale(game);
    game.Tap("Buy");
    game.Wait(0.2f);
    EXPECT_EQ(game.Coins(), 5);
    EXPECT_FALSE(ArmouryItemState::IsOwned(item));
    // The shop opens over the armoury to top the balance up in; leaving it gives the item back, still unbought.
    ASSERT_TRUE(CurrencyShop::get_Instance());
    EXPECT_TRUE(CurrencyShop::get_Instance()->IsWindowOpen());
    game.Screenshot("armoury_too_little_money");
    game.Back();
    game.Wait(0.5f);
    EXPECT_FALSE(CurrencyShop::get_Instance()->IsWindowOpen());
    EXPECT_EQ(game.Coins(), 5);
    EXPECT_TRUE(game.CanTap("Buy"));
  });
}

// The eggs page sells three eggs at once for the shop egg's price: the eggs are the player's at once, ready to hatch
// from the page.
TEST_F(ArmouryJourney, TheEggsPageSellsThreeEggs) {
  Play(TrainedProfile().WithCoins(1000).WithGems(1000).StartingIn("Blank"), [](Game& game) {
    OpenArmoury(game);
    game.Tap("Pets");
    game.Wait(0.3f);
    ASSERT_EQ(Hub().get_Choice()->get_Category(), ItemCategory::kEgg);
    const ItemPrice price = ItemPrices::GetItemPrice(ItemIdTable::kShopEggId, ItemCategory::kEgg, false, true, false);
    ASSERT_GT(price.get_Amount(), 0);
    EXPECT_EQ(game.TextOf("BuyEggs/Price"), std::to_string(price.get_Amount()));
    const size_t before = EggsManager::get_Instance()->GetEggs().size();
    game.Screenshot("armoury_egg_offer");
    game.Tap("BuyEggs");
    game.Wait(0.5f);
    EXPECT_EQ(Storage::GetInt(price.get_Currency()), 1000 - price.get_Amount());
    EXPECT_EQ(EggsManager::get_Instance()->GetEggs().size(), before + 3);
    EXPECT_EQ(Hub().get_Choice()->get_Category(), ItemCategory::kEgg);
    EXPECT_EQ(Hub().get_CardGrid()->FilledCards().size(), before + 3) << "the new eggs are listed";
  });
}

// The offers pages list what the server features of their kind that the player has not bought; where it features
// nothing, the page says that nothing is on offer.
TEST_F(ArmouryJourney, TheOffersPagesListWhatTheServerFeatures) {
  const auto openPage = [](Game& game, const char* page) {
    game.Tap(page);
    game.Wait(0.3f);
    ASSERT_EQ(ArmouryCategories::CategoryName(Hub().get_Choice()->get_Category()), page);
  };
  const std::string noOffers = Localizer::Get("armoury.noOffers");
  Play(profile, [&](Game& game) {
    OpenArmoury(game);
    game.WaitUntil("the main document", [] { return !RemoteConfig::Instance->featuredOffers.empty(); }, 30);
    game.Tap("Offers");
    for (const char* page : {"WeaponsGroup", "WearGroup", "GadgetsGroup"}) {
      openPage(game, page);
      const int group = Hub().get_Choice()->get_Category();
      const std::vector<int>& members = ArmouryCategories::groupCategories().at(group);
      const std::vector<HubSelection> listed = ArmouryChoice::ItemsOf(group);
      EXPECT_GE(listed.size(), 4u) << page;
      EXPECT_EQ(Hub().get_CardGrid()->FilledCards().size(), listed.size()) << page;
      for (const HubSelection& item : listed) {
        EXPECT_TRUE(std::ranges::count(members, item.category)) << page << " " << item.tag;
        EXPECT_FALSE(ArmouryItemState::IsOwned(item) && ArmouryItemState::TagOnSale(item).empty()) << item.tag;
      }
      EXPECT_FALSE(game.Sees(noOffers)) << page;
      game.Screenshot(std::string("armoury_offers_") + page);
    }
    // A gadget is offered once the player's level reaches it: the document features one of the last tier, which a
    // newcomer's page leaves out.
    ASSERT_TRUE(std::ranges::count(RemoteConfig::Instance->featuredOffers, "gadget_gravity_bomb") ||
                std::ranges::count(RemoteConfig::Instance->moreFeaturedOffers, "gadget_gravity_bomb"));
    EXPECT_FALSE(game.Sees("Gravity Bomb"));
    for (const HubSelection& item : ArmouryChoice::ItemsOf(ArmouryCategories::kGadgetsGroup)) {
      if (!UpgradeCatalogue::HighestOwnedLevel(item.tag).empty()) continue;
      EXPECT_LE(UpgradeCatalogue::get_RecordByTag().at(item.tag)->RequiredTier, ExperienceController::GetCurrentTier())
          << item.tag;
    }
    openPage(game, "WearGroup");
    EXPECT_FALSE(Part("Lock")->activeInHierarchy());
    EXPECT_TRUE(Part("Buy/BuyHint")->activeInHierarchy());
  });

  // A document that features nothing: the pages are empty, and say so.
  server.Serve("main_config.json", R"({"discounts": [["longshot", 30]], "promoted": ["longshot"]})");
  Play(profile, [&](Game& game) {
    OpenArmoury(game);
    game.WaitUntil("the main document", [] { return !RemoteConfig::Instance->itemValues.empty(); }, 30);
    EXPECT_TRUE(RemoteConfig::Instance->featuredOffers.empty());
    game.Tap("Offers");
    for (const char* page : {"WearGroup", "GadgetsGroup", "WeaponsGroup"}) {
      openPage(game, page);
      EXPECT_TRUE(Hub().get_CardGrid()->FilledCards().empty()) << page;
      EXPECT_TRUE(game.Sees(noOffers)) << page;
    }
    game.Screenshot("armoury_offers_none");
  });
}

// The first visit's armour belongs to the player by a pair of stored flags alone, so the armoury never sells it:
// no list offers it, its panel has no Buy, and a purchase of it charges nothing.
TEST_F(ArmouryJourney, TheFirstVisitsArmourIsNeverSold) {
  Play(TrainedProfile().WithCoins(100).StartingIn("Blank"), [](Game& game) {
    OpenArmoury(game);
    const std::string given = ItemLinks::NoviceArmourTag();
    game.Tap("Offers");
    game.Tap("WearGroup");
    game.Wait(0.2f);
    ASSERT_FALSE(Hub().get_CardGrid()->FilledCards().empty());
    for (const Ref<ItemListCell>& cell : Hub().get_CardGrid()->FilledCards())
      EXPECT_NE(cell->get_Item().tag, given);
    for (const int category : {static_cast<int>(ItemCategory::kArmour), ArmouryCategories::kWearGroup}) {
      for (const HubSelection& item : ArmouryChoice::ItemsOf(category))
        EXPECT_NE(item.tag, given) << category;
    }

    // Chosen all the same, as a link to it would: its page sells nothing.
    Hub().get_Choice()->Choose({given, ItemCategory::kArmour});
    game.Wait(0.2f);
    ASSERT_EQ(Hub().get_Choice()->get_Current().tag, given);
    EXPECT_TRUE(game.Sees("Novice Armour"));
    EXPECT_FALSE(game.CanTap("Buy"));
    Hub().get_Purchases()->OnBuyButton();
    game.Wait(0.2f);
    EXPECT_EQ(game.Coins(), 100);
    EXPECT_EQ(Storage::GetInt(given, true), 0);
  });
}

// A hat of 100 coins under a server discount of 33 %.
std::string DiscountedHat() {
  for (const HubSelection& item : ArmouryChoice::ItemsOf(ItemCategory::kHat)) {
    const auto price = ItemPrices::TryGetItemPrice(item.tag, item.category, false, false, false);
    if (price && price->get_Amount() == 100 && !ArmouryItemState::IsOwned(item)) {
      RemoteConfig::Instance->itemValues[item.tag] = {33};
      return item.tag;
    }
  }
  ADD_FAILURE() << "no hat costs 100";
  return "";
}

// A discount that the server sends while the armoury is open reaches the chosen item's price at once.
TEST_F(ArmouryJourney, ADiscountArrivingWhileTheArmouryIsOpenChangesThePriceShown) {
  Play(profile, [](Game& game) {
    OpenArmoury(game);
    game.WaitUntil("the configuration", [] { return static_cast<bool>(RemoteConfig::Instance); });
    RankProgress::get_Instance()->league = 1;
    const std::string hat = DiscountedHat();
    RemoteConfig::Instance->itemValues.erase(hat);
    Hub().OpenCategory(ItemCategory::kHat, {hat, ItemCategory::kHat});
    game.Wait(0.2f);
    EXPECT_EQ(game.TextOf("Info/Price"), "100");
    RemoteConfig::Instance->itemValues[hat] = {33};
    RemoteConfig::ConfigApplied.Raise();
    game.Wait(0.1f);
    EXPECT_EQ(game.TextOf("Info/Price"), "65");
    EXPECT_TRUE(game.Sees("-35%"));
  });
}

TEST_F(ArmouryJourney, ADiscountOfAThirdShowsThirtyFivePercentAndTheLastCoinPays) {
  const TestProfile exact = TrainedProfile().WithCoins(65).StartingIn("Blank");
  const auto openDiscountedHat = [](Game& game) {
    OpenArmoury(game);
    game.WaitUntil("the configuration", [] { return static_cast<bool>(RemoteConfig::Instance); });
    // The hat that costs 100 is sold from the second league on.
    RankProgress::get_Instance()->league = 1;
    const std::string hat = DiscountedHat();
    Hub().OpenCategory(ItemCategory::kHat, {hat, ItemCategory::kHat});
    game.Wait(0.2f);
    return hat;
  };
  Play(TrainedProfile().WithCoins(64).StartingIn("Blank"), [&](Game& game) {
    const std::string hat = openDiscountedHat(game);
    EXPECT_TRUE(game.Sees("-35%"));
    EXPECT_EQ(game.TextOf("Info/Price"), "65");
    // The card's badges keep clear of its name, which takes two lines.
    bool seen = false;
    for (const Ref<ItemListCell>& cell : Hub().get_CardGrid()->FilledCards()) {
      if (cell->get_Item().tag != hat) continue;
      seen = true;
      const Ref<Transform> card = cell->transform();
      const Bounds name = card->Find("Label")->GetComponent<UILabel>()->CalculateBounds(card);
      ASSERT_GT(card->Find("Label")->GetComponent<UILabel>()->printedSize().y, 30) << "the name takes two lines";
      for (const char* badge : {"Discount", "Sale"}) {
        const Ref<Transform> shown = card->Find(badge);
        ASSERT_TRUE(shown && shown->gameObject()->activeInHierarchy()) << badge;
        EXPECT_LT(shown->GetComponent<UIWidget>()->CalculateBounds(card).max().y, name.min().y) << badge;
      }
    }
    EXPECT_TRUE(seen) << "the hat has its card";
    game.Screenshot("armoury_discount");
    game.Tap("Buy");
    EXPECT_EQ(game.Coins(), 64);
    EXPECT_FALSE(ArmouryItemState::IsOwned({hat, ItemCategory::kHat}));
  });
  Play(exact, [&](Game& game) {
    const std::string hat = openDiscountedHat(game);
    game.Tap("Buy");
    EXPECT_EQ(game.Coins(), 0);
    EXPECT_TRUE(ArmouryItemState::IsOwned({hat, ItemCategory::kHat}));
    Storage::SetString(kBoughtNote, hat);
  });
  Play(exact, [&](Game& game) {
    OpenArmoury(game);
    EXPECT_EQ(game.Coins(), 0);
    EXPECT_TRUE(ArmouryItemState::IsOwned({Storage::GetString(kBoughtNote), ItemCategory::kHat}));
  });
}

// What a player still feels as at once.
constexpr double kQuickMilliseconds = 100.0 * kSanitizerSlowdown;

// How long the work takes, at best of three: other processes share the machine.
template <class Work>
double FastestOfThree(Work work) {
  double fastest = std::numeric_limits<double>::max();
  for (int attempt = 0; attempt < 3; ++attempt) {
    const Clock::time_point start = Clock::now();
    work();
    fastest = std::min(fastest, MillisecondsSince(start));
  }
  return fastest;
}

TEST_F(ArmouryJourney, EveryTabOpensQuicklyWithItsItems) {
  Play(profile, [](Game& game) {
    game.WaitUntil("the armoury", [] { return LobbyHub::Instance && ItemManager::sharedManager; });
    const double opening = FastestOfThree([] {
      ArmouryVisibility::SetLobbyShown(false);
      ArmouryVisibility::SetLobbyShown(true);
    });
    EXPECT_LT(opening, kQuickMilliseconds);
    game.Wait(0.3f);
    game.Screenshot("armoury_tab_Weapons");
    for (const char* tab : {"Offers", "Gear", "Skins", "Gadgets", "Pets", "Weapons"}) {
      game.Tap(tab);
      // The work that the tap started, again, measured alone.
      const int category = Hub().get_Choice()->get_Category();
      double fastest = std::numeric_limits<double>::max();
      for (int attempt = 0; attempt < 3; ++attempt) {
        Hub().OpenCategory(category == 0 ? 1 : 0, {});
        const Clock::time_point start = Clock::now();
        Hub().OpenCategory(category, {});
        fastest = std::min(fastest, MillisecondsSince(start));
      }
      EXPECT_LT(fastest, kQuickMilliseconds) << tab;
      game.Wait(0.3f);
      if (std::string(tab) != "Pets") EXPECT_FALSE(Hub().get_CardGrid()->FilledCards().empty()) << tab;
      game.Screenshot(std::string("armoury_tab_") + tab);
    }
  });
}

TEST_F(ArmouryJourney, NewItemsFromTheServerAreCountedOnTheirTabAndCategory) {
  Play(profile, [](Game& game) {
    game.WaitUntil("the configuration", [] { return RemoteConfig::Instance && ItemManager::sharedManager; });
    OpenArmoury(game);
    const std::vector<HubSelection> primaries = ArmouryChoice::ItemsOf(ItemCategory::kPrimary);
    ASSERT_GE(primaries.size(), 2u);
    RemoteConfig::Instance->SetNewItems({primaries[0].tag, primaries[1].tag, "no_such_item"});
    RemoteConfig::NewItemsChanged.Raise();
    game.Wait(0.2f);
    EXPECT_EQ(game.TextOf("Tabs/Weapons/Badge"), "2");
    EXPECT_EQ(game.TextOf("WeaponsRow/Primary/Badge"), "2");
    EXPECT_FALSE(game.Find("WeaponsRow/Backup/Badge"));
    EXPECT_EQ(Hub().get_NewItemBadges()->CountNewItems(), 2);
    game.Screenshot("armoury_new_items");
  });
}

TEST_F(ArmouryJourney, ACapeTurnsTheFigureAndADraggedFigureTurnsBack) {
  Play(profile, [](Game& game) {
    OpenArmoury(game);
    // The figure's turn about its up axis, from -180 to 180 degrees.
    const auto yaw = [] {
      const float degrees = Hub().get_PreviewTransform()->localEulerAngles().y;
      return degrees > 180 ? degrees - 360 : degrees;
    };
    constexpr float kPoseSeconds = 0.5f;
    game.Tap("Gear");
    game.Tap("Capes");
    game.Wait(kPoseSeconds + 0.1f);
    EXPECT_NEAR(yaw(), ArmouryFigureTurning::kCapeYaw, 0.05f);
    game.Screenshot("armoury_cape");

    game.Tap("Weapons");
    game.Wait(kPoseSeconds + 0.1f);
    EXPECT_NEAR(yaw(), 0, 0.05f);
    const Vector2 middle = *game.TapPoint("Stage");
    game.Drag(middle, middle + Vector2(120, 0));
    game.Wait(0.2f);
    EXPECT_GT(std::abs(yaw()), 5);
    game.Wait(PreviewRotation::kIdleSeconds + kPoseSeconds + 0.2f);
    EXPECT_NEAR(yaw(), 0, 0.05f);
  });
}

TEST_F(ArmouryJourney, AnItemAskedForFarDownItsListIsScrolledIntoSight) {
  Play(profile, [](Game& game) {
    OpenArmoury(game);
    game.Tap("Gear");
    const std::vector<HubSelection> hats = ArmouryChoice::ItemsOf(ItemCategory::kHat);
    ASSERT_GT(hats.size(), 12u);
    Hub().OpenCategory(ItemCategory::kHat, hats.back());
    game.Wait(0.2f);
    const std::vector<Ref<ItemListCell>> cells = Hub().get_CardGrid()->FilledCards();
    ASSERT_FALSE(cells.empty());
    EXPECT_TRUE(cells.back()->get_IsSelected());
    EXPECT_TRUE(game.CanTap(cells.back()->gameObject()->name()));
    EXPECT_FALSE(game.CanTap(cells.front()->gameObject()->name()));
    game.Screenshot("armoury_scrolled_to_item");
    // One in sight leaves the list where it is.
    Hub().OpenCategory(ItemCategory::kHat, hats.front());
    game.Wait(0.2f);
    EXPECT_TRUE(game.CanTap(Hub().get_CardGrid()->FilledCards().front()->gameObject()->name()));
  });
}

TEST_F(ArmouryJourney, EmptySlotsFillTheGridsRowsOnWideAndNarrowScreens) {
  for (const auto [width, height, columns] : {std::tuple{1280, 720, 4}, std::tuple{1024, 768, 3}}) {
    Play(TestProfile(profile).WithScreen(width, height), [=](Game& game) {
      OpenArmoury(game);
      game.Tap("Gear");
      game.Tap("Capes");
      const int items = static_cast<int>(Hub().get_CardGrid()->FilledCards().size());
      game.Screenshot("armoury_slots_" + std::to_string(width));
      EXPECT_EQ(Hub().get_CardGrid()->get_Columns(), columns);
      const int cells = items + Hub().get_CardGrid()->get_EmptySlots();
      EXPECT_EQ(cells % columns, 0);
      EXPECT_EQ(cells, std::max(ItemCardGrid::kMinimumRows * columns, (items + columns - 1) / columns * columns));
      // Seven items: 4 columns leave 5 slots, 3 columns 2.
      if (items == 7) EXPECT_EQ(Hub().get_CardGrid()->get_EmptySlots(), columns == 4 ? 5 : 2);
    });
  }
}

// A weapon chosen in the armoury is shown off in the figure's hands: raised and turned once about the palm, then held
// in its pose again; each weapon has its own clip, which goes with it.
TEST_F(ArmouryJourney, AChosenWeaponIsShownOffInTheFiguresHands) {
  Play(profile, [](Game& game) {
    OpenArmoury(game);
    game.Tap("Weapons");
    game.Tap("Backup");
    game.Wait(0.3f);
    const std::vector<Ref<ItemListCell>> cards = Hub().get_CardGrid()->FilledCards();
    ASSERT_GE(cards.size(), 2u);
    const Ref<ItemListCell> other =
        cards[0]->get_ItemTag() == Hub().get_Choice()->get_Current().tag ? cards[1] : cards[0];
    game.Tap(other->gameObject()->name());
    game.Wait(0.1f);
    const Ref<GameObject> held = Hub().get_Figure()->get_HeldModel();
    ASSERT_TRUE(held);
    ASSERT_TRUE(Hub().get_Figure()->get_HeldModelClip());
    const Ref<Animation> animation = held->GetComponentInChildren<Animation>();
    ASSERT_TRUE(animation);
    EXPECT_TRUE(animation->IsPlaying("Attack"));
    const Ref<GameObject> weapon = CommonUtils::FindChildByName(held, "Weapon", true);
    ASSERT_TRUE(weapon);
    float turned = 0;
    Quaternion last = weapon->transform()->localRotation();
    for (int step = 0; step < 12; ++step) {
      game.Wait(0.1f);
      turned += Quaternion::Angle(last, weapon->transform()->localRotation());
      last = weapon->transform()->localRotation();
    }
    EXPECT_GT(turned, 270.f) << "the weapon turns once about the palm";
    game.Screenshot("armoury_weapon_shown_off");
    game.Wait(1);
    EXPECT_TRUE(animation->IsPlaying(WeaponClips::kPose)) << "then it is held in its pose";
    EXPECT_FALSE(CommonUtils::FindChildByName(held, ArmouryFigure::kHiddenPartName, false));
  });
}

// Where the meshes of the object and its children stand on the screen, as the camera sees them: every corner of them,
// where their boxes would take in the room about a weapon held aslant.
Rect ScreenRectOfMeshes(const Ref<GameObject>& object, const Ref<Camera>& camera) {
  float left = 1e9f, bottom = 1e9f, right = -1e9f, top = -1e9f;
  for (const Ref<MeshFilter>& part : object->GetComponentsInChildren<MeshFilter>()) {
    const Ref<Renderer> drawn = part->GetComponent<Renderer>();
    if (!part->sharedMesh || !drawn || !drawn->enabled() || !part->gameObject()->activeInHierarchy()) continue;
    for (const Vector3& corner : part->sharedMesh->vertices()) {
      const Vector3 seen = camera->WorldToScreenPoint(part->transform()->TransformPoint(corner));
      left = std::min(left, seen.x), right = std::max(right, seen.x);
      bottom = std::min(bottom, seen.y), top = std::max(top, seen.y);
    }
  }
  return right > left ? Rect::MinMaxRect(left, bottom, right, top) : Rect{};
}

// A hand weapon or a bow, which the figure holds low at its side, stays within the figure's panel: as it is shown off
// and then held on a wide screen, and as it is held on a 4:3 one, where the turn of a scythe's blade or a crossbow
// about the palm takes more than the panel's width. One weapon of every class and shape that holds its weapon so.
TEST_F(ArmouryJourney, AHandWeaponOrABowStaysWithinTheFiguresPanel) {
  for (const auto [width, height] : {std::pair(1280, 720), std::pair(1024, 768)}) {
    Play(TestProfile(profile).WithScreen(width, height), [&](Game& game) {
      OpenArmoury(game);
      game.Tap("Weapons");
      game.Tap("Melee");
      game.Wait(0.3f);
      const Rect panel = PixelsOf(game, "Stage");
      ASSERT_GT(panel.width, 0);
      std::set<std::string> kinds;
      for (const WeaponDesign& weapon : Arsenal::Weapons()) {
        const std::string look = weapon.recipe["look"].Text();
        if (!weapon.recipe.Has("pose")) continue;
        if (!kinds.insert(weapon.recipe["class"].Text() + " " + look.substr(0, look.find(' '))).second) continue;
        // As a tap on its card shows it.
        Hub().get_Figure()->ShowWeapon(weapon.tag);
        const Ref<GameObject> held = Hub().get_Figure()->get_HeldModel();
        ASSERT_TRUE(held) << weapon.tag;
        // The show-off takes 1.4 s; the pose follows it.
        const bool wide = width * 3 > height * 4;
        Rect widest;
        for (int frame = 0; frame < 54; ++frame, game.Step()) {
          if (!wide && frame < 45) continue;
          const Rect seen = ScreenRectOfMeshes(held, UICamera::mainCamera());
          ASSERT_GT(seen.width, 0) << weapon.tag;
          widest = widest.width > 0
                       ? Rect::MinMaxRect(std::min(widest.xMin(), seen.xMin()), std::min(widest.yMin(), seen.yMin()),
                                          std::max(widest.xMax(), seen.xMax()), std::max(widest.yMax(), seen.yMax()))
                       : seen;
        }
        if (weapon.tag == "cutlass") game.Screenshot(fmt::format("armoury_cutlass_{}x{}", width, height));
        EXPECT_TRUE(widest.xMin() >= panel.xMin() && widest.xMax() <= panel.xMax() && widest.yMin() >= panel.yMin() &&
                    widest.yMax() <= panel.yMax())
            << fmt::format(
                   "the {} at {}x{} covers x {:.0f}..{:.0f} y {:.0f}..{:.0f}, the panel x {:.0f}..{:.0f} y "
                   "{:.0f}..{:.0f}",
                   weapon.tag, width, height, widest.xMin(), widest.xMax(), widest.yMin(), widest.yMax(), panel.xMin(),
                   panel.xMax(), panel.yMin(), panel.yMax());
      }
      EXPECT_GT(kinds.size(), 20u);
    });
  }
}

namespace {

// Where the first row of cards stands in the list: inside it, filling it from side to side but for its margin and
// gaps, and just below its top. A card of the last column can be tapped.
void ExpectTheFirstRowFillsTheList(Game& game, const std::string& screen) {
  const Ref<GameObject> list = game.Find("Middle/List");
  ASSERT_TRUE(list);
  const Rect room = list->GetComponent<UIWidget>()->localRect();
  const int columns = Hub().get_CardGrid()->get_Columns();
  const std::vector<Ref<ItemListCell>> cards = Hub().get_CardGrid()->FilledCards();
  ASSERT_GE(static_cast<int>(cards.size()), columns);
  // The card's own plate, in the list's space; its selection frame and badges reach a little past it.
  const auto boxOf = [&](const Ref<ItemListCell>& card) {
    Bounds box(list->transform()->InverseTransformPoint(card->GetComponent<UIWidget>()->worldCorners()[0]),
               Vector3::zero);
    for (const Vector3& corner : card->GetComponent<UIWidget>()->worldCorners())
      box.Encapsulate(list->transform()->InverseTransformPoint(corner));
    return box;
  };
  const Bounds first = boxOf(cards.front());
  const Bounds last = boxOf(cards[columns - 1]);
  EXPECT_NEAR(first.max().y, last.max().y, 0.5f) << screen;
  EXPECT_GE(first.min().x, room.min().x) << screen;
  EXPECT_LE(last.max().x, room.max().x) << screen;
  // Filled: what is left beside the row is the list's margin and the gaps between the cards.
  const float spare = room.width - (last.max().x - first.min().x);
  EXPECT_NEAR(spare, ItemCardGrid::kListMargin + ItemCardGrid::kCardGap, 1.f) << screen;
  // The first row starts just below the list's top, whatever the cards' height.
  EXPECT_NEAR(room.max().y - first.max().y, 14.f, 2.f) << screen;
  game.Tap(cards[columns - 1]->gameObject()->name());
  EXPECT_EQ(Hub().get_Choice()->get_Current().tag, cards[columns - 1]->get_ItemTag()) << screen;
}

}  // namespace

// The cards of a row fill the list from side to side on every screen's shape, each a tap target of its own; on a
// 16:10 screen four cards of the size that suits 16:9 would run past the list's edges.
TEST_F(ArmouryJourney, TheCardsOfARowFillTheListsWidthOnEveryScreen) {
  for (const auto [width, height] :
       {std::pair{1024, 768}, std::pair{1280, 720}, std::pair{1440, 900}, std::pair{1920, 1080}}) {
    Play(TestProfile(profile).WithScreen(width, height), [=](Game& game) {
      // The armoury makes its cards behind what is shown once start-up is over, and fills them afterwards.
      game.WaitUntil("the armoury", [] { return LobbyHub::Instance && ItemManager::sharedManager; });
      game.WaitUntil(
          "the cards", [] { return Hub().get_CardGrid()->get_CardCount() == ItemCardGrid::kWarmupCards; },
          kSanitizerSlowdown > 1 ? 40.0f : 2.0f);
      OpenArmoury(game);
      game.Tap("Gear");
      game.Tap("Capes");
      game.Wait(0.2f);
      EXPECT_EQ(Hub().get_CardGrid()->get_CardCount(), ItemCardGrid::kWarmupCards);
      const std::string screen = fmt::format("{}x{}", width, height);
      ExpectTheFirstRowFillsTheList(game, screen);
      game.Screenshot("armoury_card_row_" + screen);
    });
  }
}

// The window is resized with the list open: the cards take the list's new width at once, and a screen's shape that
// wants another number of columns lays the list out again, its empty places with it.
TEST_F(ArmouryJourney, TheCardsFollowTheWindowResizedWithTheListOpen) {
  Play(TestProfile(profile).WithScreen(1280, 720), [](Game& game) {
    OpenArmoury(game);
    game.Tap("Gear");
    game.Tap("Capes");
    game.Wait(0.2f);
    ASSERT_EQ(Hub().get_CardGrid()->get_Columns(), 4);
    for (const auto [width, height, columns] : {std::tuple{1440, 900, 4}, std::tuple{1024, 768, 3}}) {
      // The first card chosen, so that the list keeps its top in view as it is laid out again.
      game.Tap(Hub().get_CardGrid()->FilledCards().front()->gameObject()->name());
      Display::Resize(width, height);
      game.Wait(0.2f);
      const std::string screen = fmt::format("resized to {}x{}", width, height);
      EXPECT_EQ(Hub().get_CardGrid()->get_Columns(), columns) << screen;
      const int cells =
          static_cast<int>(Hub().get_CardGrid()->FilledCards().size()) + Hub().get_CardGrid()->get_EmptySlots();
      EXPECT_EQ(cells % columns, 0) << screen;
      ExpectTheFirstRowFillsTheList(game, screen);
      game.Screenshot(fmt::format("armoury_resized_{}x{}", width, height));
    }
  });
}

// The price and the button that spends it share a row of the information panel: side by side, apart, and inside
// the panel, from the narrowest screen to the widest.
TEST_F(ArmouryJourney, ThePriceStandsBesideItsBuyButtonOnEveryScreen) {
  for (const auto [width, height] : {std::pair{1024, 768}, std::pair{1280, 720}, std::pair{1920, 1080}}) {
    Play(TestProfile(profile).WithScreen(width, height), [=](Game& game) {
      OpenArmoury(game);
      game.Tap("Gear");
      TapCardOnSale(game);
      game.Wait(0.2f);
      const Ref<GameObject> info = game.Find("Screen/Info");
      const Ref<GameObject> price = game.Find("Info/Price");
      const Ref<GameObject> buy = game.Find("Info/Buy");
      ASSERT_TRUE(info && price && buy);
      ASSERT_TRUE(price->activeInHierarchy() && buy->activeInHierarchy()) << width;
      const auto boxOf = [&](const Ref<GameObject>& object) {
        return object->GetComponent<UIWidget>()->CalculateBounds(info->transform());
      };
      const Rect panel = info->GetComponent<UIWidget>()->localRect();
      const Bounds tag = boxOf(price);
      const Bounds button = boxOf(buy);
      EXPECT_LT(tag.max().x, button.min().x) << width << "x" << height;
      EXPECT_GE(tag.min().x, panel.min().x) << width << "x" << height;
      EXPECT_LE(button.max().x, panel.max().x) << width << "x" << height;
      EXPECT_TRUE(game.CanTap("Buy"));
      game.Screenshot(fmt::format("armoury_price_{}x{}", width, height));
    });
  }
}

// Once a weapon is owned, the button of its next step says "Upgrade" in letters near as large as its neighbours', on
// a 4:3 screen too, where the information panel is narrow.
TEST_F(ArmouryJourney, TheUpgradeCaptionReadsAsLargeAsItsNeighboursOnANarrowScreen) {
  for (const auto [width, height] : {std::pair{1024, 768}}) {
    Play(TestProfile(profile).WithScreen(width, height), [=](Game& game) {
      const std::string screen = fmt::format("{}x{}", width, height);
      OpenArmoury(game);
      game.Tap("Weapons");
      game.Tap("Primary");
      game.Wait(0.3f);
      game.Tap("Copper Carbine");
      game.Wait(0.2f);
      game.Tap("Buy");
      game.Wait(0.2f);
      ASSERT_TRUE(game.Sees("Yours now!")) << screen;
      game.Wait(1);
      ASSERT_TRUE(game.CanTap("Info/NextStep")) << screen;
      const auto printedHeight = [&game](const std::string& path) {
        return game.Find(path)->GetComponent<UILabel>()->printedSize().y;
      };
      EXPECT_EQ(game.TextOf("Info/NextStep/Label"), "Upgrade");
      EXPECT_GE(printedHeight("Info/NextStep/Label"), 0.8f * printedHeight("Info/Try/Label")) << screen;
      game.Screenshot("armoury_upgrade_" + screen);
    });
  }
}

// The bar of the chosen item names it in letters that can be read; the discount and the time left of a sale stand
// clear of the price and of the Buy button's caption, inside the panel; the notice of a purchase leaves the tabs and
// the categories free. From the narrowest screen on.
TEST_F(ArmouryJourney, TheChosenNameTheDiscountAndThePurchaseNoticeKeepClearOnEveryScreen) {
  for (const auto [width, height] : {std::pair{1024, 768}, std::pair{1280, 720}}) {
    Play(TrainedProfile().WithCoins(5000).StartingIn("Blank").WithScreen(width, height), [=](Game& game) {
      const std::string screen = fmt::format("{}x{}", width, height);
      game.WaitUntil("the armoury", [] { return LobbyHub::Instance && ItemManager::sharedManager; });
      PersonalDiscounts::Instance->ComputeDiscount("copper_carbine");
      OpenArmoury(game);
      game.Tap("Weapons");
      game.Tap("Primary");
      game.Wait(0.3f);
      const Ref<GameObject> chosen = game.Find("Chosen/Slot/Fold/Bar/Name");
      ASSERT_TRUE(chosen);
      const Ref<UILabel> name = chosen->GetComponent<UILabel>();
      EXPECT_EQ(name->text(), "Cadet Machine Gun") << screen;
      EXPECT_GE(name->printedSize().y, 16.f) << screen;
      EXPECT_TRUE(Outside(game, "Screen/Middle", {"Chosen/Slot/Fold/Bar"}).empty()) << screen;
      EXPECT_TRUE(Overlapping(game, {"Chosen/Slot/Fold/Bar", "Middle/Title", "Middle/FoldSwitch"}).empty()) << screen;

      game.Tap("Copper Carbine");
      game.Wait(0.2f);
      const std::vector<std::string> badge =
          Overlapping(game, {"Info/Sale", "Info/Price/Icon", "Info/Price/Label", "Info/Buy/Icon", "Info/Trial/Timer"});
      EXPECT_TRUE(Outside(game, "Screen/Info", {"Info/Sale", "Info/Trial/Timer"}).empty()) << screen;
      EXPECT_TRUE(badge.empty()) << screen << ": " << fmt::format("{}", fmt::join(badge, ", "));
      game.Screenshot("armoury_sale_badge_" + screen);

      game.Tap("Buy");
      game.Wait(0.2f);
      ASSERT_TRUE(game.Sees("Yours now!")) << screen;
      const std::vector<std::string> notice = Overlapping(game, {"Bought/Plate", "Screen/Tabs", "Middle/Categories"});
      EXPECT_TRUE(notice.empty()) << screen << ": " << fmt::format("{}", fmt::join(notice, ", "));
      game.Screenshot("armoury_bought_" + screen);
    });
  }
}

// Past the first level the eggs page points at its Hatch button, with a line and a blinking arrow, until the button
// has been tapped once; a first-level player is not pointed at it. The button itself shows only while an egg is ready.
TEST_F(ArmouryJourney, TheEggsPagePointsAtItsHatchButtonUntilItIsTapped) {
  for (const int level : {1, 2}) {
    // A profile of its own for each level: a profile's stored state is written before its first start only.
    Play(TrainedProfile().WithLevel(level).StartingIn("Blank"), [=](Game& game) {
      OpenArmoury(game);
      ASSERT_EQ(PlayerExperience::Instance->get_CurrentLevel(), level);
      game.Tap("Pets");
      game.Wait(0.3f);
      ASSERT_EQ(Hub().get_Choice()->get_Category(), ItemCategory::kEgg);
      const Ref<Transform> hatch = Hub().transform()->Find("Screen/Info/Eggs/Hatch");
      ASSERT_TRUE(hatch);
      const Ref<GameObject> line = hatch->Find(ArmouryHints::kHatchHintName)->gameObject();
      EXPECT_EQ(line->activeSelf(), level == 2);
      if (level == 1) return;
      const Ref<UIWidget> arrow = hatch->Find("Arrow")->GetComponent<UIWidget>();
      float highest = 0;
      for (int frame = 0; frame < 40; ++frame) {
        game.Wait(0.05f);
        highest = std::max(highest, arrow->alpha());
      }
      EXPECT_GT(highest, 0.5f) << "the arrow blinks";
      hatch->GetComponent<UIButton>()->onClick.Execute();
      game.Wait(0.3f);
      EXPECT_EQ(Storage::GetInt(ArmouryHints::kHatchHintDoneKey), 1);
      EXPECT_FALSE(line->activeSelf());
      EXPECT_LT(arrow->alpha(), 0.05f) << "the blink has come to rest";
      Hub().get_Hints()->Refresh();
      EXPECT_FALSE(line->activeSelf()) << "once tapped, never again";
    });
  }
}

// Outside the first visit three more buttons are pointed at until they have been used: the offers' Buy, then, from
// the second level on, Try it there until a weapon has been tried; and a chosen pet's Evolve, once, for five seconds.
TEST_F(ArmouryJourney, TheOffersBuyThenTryItAndAPetsEvolveArePointedAtUntilUsed) {
  const TestProfile keeper = TrainedProfile().WithLevel(2).WithCoins(5000).StartingIn("Blank").Prepared([] {
    const Ref<DefinitionCollection> pets = DefinitionCollection::get_Instance();
    pets->AddPet("puppy");
    pets->SetSelection(pets->FindPetById("puppy")->id);
  });
  Play(keeper, [](Game& game) {
    OpenArmoury(game);
    const auto active = [&](const char* path) { return Part(path)->activeInHierarchy(); };
    game.Tap("Offers");
    game.Wait(0.3f);
    EXPECT_TRUE(active("Buy/BuyHint"));
    EXPECT_FALSE(Part("Try/TryHint")->activeSelf()) << "one hint at a time";
    game.Screenshot("armoury_hint_buy");
    // Elsewhere the line waits.
    game.Tap("Gear");
    EXPECT_FALSE(Part("Buy/BuyHint")->activeSelf());
    // A tab takes taps again once it has shrunk back.
    game.Wait(0.3f);
    game.Tap("Offers");
    game.Wait(0.3f);
    game.Tap("Buy");
    game.Wait(0.3f);
    EXPECT_EQ(PlayerPrefs::GetInt(ArmouryHints::kBuyHintDoneKey), 1);
    Hub().get_Hints()->Refresh();
    EXPECT_FALSE(Part("Buy/BuyHint")->activeSelf()) << "once bought, never again";
    EXPECT_TRUE(active("Try/TryHint"));
    game.Wait(0.3f);
    game.Screenshot("armoury_hint_try");
    game.Tap("Try it");
    game.WaitUntil("the range", [] { return SpawnedObjectHolder::IsActive(); });
    game.Back();
    game.WaitUntil("the armoury again", [] { return ArmouryVisibility::IsLobbyShown(); });
    game.Wait(0.2f);
    Hub().get_Hints()->Refresh();
    EXPECT_FALSE(Part("Try/TryHint")->activeSelf()) << "once tried, never again";

    game.Tap("Pets");
    game.Tap("PetsRow/Pet");
    game.Wait(0.3f);
    ASSERT_TRUE(Part("Evolve")->activeInHierarchy());
    EXPECT_TRUE(active("Evolve/EvolveHint"));
    game.Screenshot("armoury_hint_evolve");
    game.Wait(ArmouryHints::kEvolveHintSeconds + 0.5f);
    EXPECT_FALSE(Part("Evolve/EvolveHint")->activeSelf()) << "it goes by itself";
    EXPECT_EQ(Storage::GetInt(ArmouryHints::kEvolveHintDoneKey), 1);
    Hub().get_Hints()->Refresh();
    EXPECT_FALSE(Part("Evolve/EvolveHint")->activeSelf()) << "and never comes back";
  });
}

// A first-level player is pointed at the offers' Buy alone.
TEST_F(ArmouryJourney, AFirstLevelPlayerIsNotPointedAtTryIt) {
  const TestProfile beginner = TrainedProfile().WithLevel(1).WithCoins(5000).StartingIn("Blank").Prepared(
      [] { PlayerPrefs::SetInt(ArmouryHints::kBuyHintDoneKey, 1); });
  Play(beginner, [](Game& game) {
    OpenArmoury(game);
    game.Tap("Offers");
    game.Wait(0.3f);
    EXPECT_TRUE(Part("Try")->activeInHierarchy());
    EXPECT_FALSE(Part("Try/TryHint")->activeSelf());
    EXPECT_FALSE(Part("Buy/BuyHint")->activeSelf());
  });
}

// On the narrowest screen the information panel is narrow too: the lock of an item out of reach, the pet's evolve
// button and the line that says what a helmet does keep inside it.
TEST_F(ArmouryJourney, TheLockTheEvolveButtonAndAWearLineKeepInsideTheNarrowPanel) {
  Play(TestProfile(profile).WithScreen(1024, 768), [](Game& game) {
    OpenArmoury(game);
    game.Tap("Gear");
    game.Tap("Stag Crown");
    game.Wait(0.2f);
    const Ref<GameObject> info = game.Find("Screen/Info");
    ASSERT_TRUE(info);
    const Ref<GameObject> wearLine = game.Find("Info/WearGroup");
    ASSERT_TRUE(wearLine) << "a helmet says what it does";
    game.Screenshot("armoury_wear_line_1024x768");
    // The two that other items show, laid out in the same panel.
    std::vector<Ref<GameObject>> objects = {wearLine};
    for (const char* name : {"Lock", "Evolve"}) {
      objects.push_back(info->transform()->Find(name)->gameObject());
      objects.back()->SetActive(true);
    }
    game.Wait(0.1f);
    const Rect panel = info->GetComponent<UIWidget>()->localRect();
    for (const Ref<GameObject>& object : objects) {
      const Bounds box = object->GetComponent<UIWidget>()->CalculateBounds(info->transform());
      EXPECT_GE(box.min().x, panel.min().x) << object->name();
      EXPECT_LE(box.max().x, panel.max().x) << object->name();
      for (const Ref<UILabel>& label : object->GetComponentsInChildren<UILabel>()) {
        EXPECT_LE(label->printedSize().x, label->localRect().width + 0.5f) << object->name();
        EXPECT_LE(label->printedSize().y, label->localRect().height + 0.5f) << object->name();
      }
    }
    game.Screenshot("armoury_lock_1024x768");
  });
}

// A weapon's stat names and their values share rows of the information panel: each stays inside its own part of
// the row, however narrow the screen.
// A gadget's page and the window of its steps show the gadget's own numbers alone, and no Try it, after a weapon's
// page; one sold before the level that it names shows the lock under its Buy, clear of the button and the price.
TEST_F(ArmouryJourney, AGadgetsPagesShowItsOwnNumbersAndItsLockClearOfBuy) {
  Play(TrainedProfile().WithCoins(5000).StartingIn("Blank"), [](Game& game) {
    OpenArmoury(game);
    game.Tap("Weapons");
    game.Tap("Cell0");
    game.Tap("Gadgets");
    // The grenade is owned at its first level, and its next needs a higher one: the lock stands in the next step's
    // place, and nothing is sold before its level.
    game.Tap("Frag Grenade");
    game.Wait(0.5f);
    ASSERT_TRUE(Part("Lock")->activeInHierarchy());
    EXPECT_FALSE(game.CanTap("Buy"));
    // Of the lock, the buttons and the price, those shown keep clear of one another.
    const auto shownOf = [&](const std::string& root) {
      std::vector<std::string> paths;
      for (const char* part : {"Lock", "Buy", "Price", "NextStep", "Equipped"}) {
        const Ref<GameObject> object = game.Find(root + part);
        if (object && object->activeInHierarchy()) paths.push_back(root + part);
      }
      return paths;
    };
    EXPECT_GE(shownOf("Info/").size(), 2u);
    EXPECT_TRUE(Overlapping(game, shownOf("Info/")).empty())
        << fmt::format("{}", fmt::join(Overlapping(game, shownOf("Info/")), ", "));
    game.LookAtScreen("armoury_gadget_lock");
    game.Tap("Frag Grenade");
    game.WaitUntil("the window of its steps", [] { return static_cast<bool>(ItemInfoWindow::Instance); }, 3);
    game.Wait(0.5f);
    const std::string body = "Screen/Window/Body/Info/";
    const auto shown = [&](const std::string& part) {
      const Ref<GameObject> object = game.Find(body + part);
      return object && object->activeInHierarchy();
    };
    EXPECT_FALSE(shown("Stats/RangedStats")) << "a weapon's four numbers";
    EXPECT_FALSE(shown("Stats/MeleeStats")) << "a weapon's three numbers";
    EXPECT_TRUE(shown("Stats/Row0"));
    EXPECT_FALSE(shown("Try"));
    EXPECT_TRUE(Overlapping(game, shownOf(body)).empty());
    game.LookAtScreen("armoury_gadget_window");
  });
}

TEST_F(ArmouryJourney, AStatsNameNeverRunsIntoItsValueOnAnyScreen) {
  for (const auto [width, height] : {std::pair{1024, 768}, std::pair{1280, 720}, std::pair{1920, 1080}}) {
    Play(TestProfile(profile).WithScreen(width, height), [=](Game& game) {
      OpenArmoury(game);
      game.Tap("Heavy");
      game.Tap("Cell1");
      game.Wait(0.2f);
      const Ref<GameObject> stats = game.Find("Info/Stats");
      ASSERT_TRUE(stats);
      for (const std::string row : {"Damage", "FireRate", "Clip", "Mobility"}) {
        const Ref<GameObject> name = game.Find("Stats/RangedStats/" + row + "Caption");
        const Ref<GameObject> value = game.Find("Stats/RangedStats/" + row);
        ASSERT_TRUE(name && value);
        ASSERT_TRUE(name->activeInHierarchy() && value->activeInHierarchy()) << width;
        const auto boxOf = [&](const Ref<GameObject>& object) {
          return object->GetComponent<UIWidget>()->CalculateBounds(stats->transform());
        };
        const Bounds caption = boxOf(name);
        const Bounds number = boxOf(value);
        EXPECT_LT(caption.max().x, number.min().x) << width << "x" << height << " row " << row;
        // The text keeps inside its label's box, shrunk if need be.
        for (const Ref<GameObject>& object : {name, value}) {
          const Ref<UILabel> label = object->GetComponent<UILabel>();
          EXPECT_FALSE(label->text().empty()) << object->name();
          EXPECT_LE(label->printedSize().x, label->localRect().width + 0.5f) << width << " " << object->name();
        }
      }
      game.Screenshot(fmt::format("armoury_stats_{}x{}", width, height));
    });
  }
}

TEST_F(ArmouryJourney, TheArmouryTakesTheLightAndCamerasAndGivesThemBack) {
  Play(profile, [](Game& game) {
    game.WaitUntil("the armoury", [] { return LobbyHub::Instance && ItemManager::sharedManager; });
    const Ref<Camera> matchCamera = GameObject::Create("MatchCamera")->AddComponent<Camera>();
    const Ref<Camera> keptCamera = GameObject::Create("KeptCamera")->AddComponent<Camera>();
    keptCamera->gameObject()->set_tag(ArmouryCameras::kKeptCameraTag);
    const Ref<Light> sun = GameObject::Create("Sun")->AddComponent<Light>();
    RenderSettings::fog = true;
    RenderSettings::ambientLight = Color(0.8f, 0.6f, 0.4f, 1);
    ArmouryVisibility::SetLobbyShown(true);
    ArmouryVisibility::SetLobbyShown(true);  // A second show keeps what the first saved.
    game.Wait(0.2f);
    EXPECT_FALSE(RenderSettings::fog);
    EXPECT_NEAR(RenderSettings::ambientLight.r, 100 / 255.0f, 0.001f);
    EXPECT_FALSE(matchCamera->enabled());
    EXPECT_TRUE(keptCamera->enabled());
    // The scene's light leaves the armoury's stage to its own lights, and nothing else.
    EXPECT_EQ(static_cast<int>(sun->cullingMask),
              ~(1 << LayerMask::NameToLayer(LayerNames::kArmoury) | 1 << LayerMask::NameToLayer(LayerNames::kPreview)));

    game.Tap("Sniper");
    game.Tap("Cell1");
    const std::string sniper = ArmouryItemState::TagOnSale(Hub().get_Choice()->get_Current());
    game.Tap("Buy");
    if (game.CanTap("Equip")) game.Tap("Equip");
    game.Tap("Screen/Close");
    game.Wait(0.2f);
    EXPECT_FALSE(ArmouryVisibility::IsLobbyShown());
    EXPECT_TRUE(RenderSettings::fog);
    EXPECT_NEAR(RenderSettings::ambientLight.r, 0.8f, 0.001f);
    EXPECT_TRUE(matchCamera->enabled());
    EXPECT_EQ(WornItems::GetWeaponSlotTags().at(ItemCategory::kSniper), sniper);
  });
}

TEST_F(ArmouryJourney, AWeaponIsTriedOnTheRangeAndTheArmouryComesBack) {
  Play(profile, [](Game& game) {
    OpenArmoury(game);
    game.Tap("Heavy");
    game.Tap("Cell1");
    const std::string tried = Hub().get_Choice()->get_Current().tag;
    game.Tap("Try it");
    game.WaitUntil("the range", [] { return SpawnedObjectHolder::IsActive(); });
    EXPECT_FALSE(ArmouryVisibility::IsLobbyShown());
    game.Wait(1);
    game.Screenshot("armoury_range");
    // The back key leaves the range, rather than pausing it.
    game.Back();
    game.WaitUntil("the armoury again", [] { return ArmouryVisibility::IsLobbyShown(); });
    game.Wait(0.2f);
    EXPECT_FALSE(SpawnedObjectHolder::IsActive());
    EXPECT_FALSE(PauseToggle::instance && PauseToggle::instance->get_IsPaused());
    game.Screenshot("armoury_after_range");
    EXPECT_EQ(Hub().get_Choice()->get_Current().tag, ChainOwnership::NextInChainOrGranted(tried));
    EXPECT_FALSE(ArmouryItemState::IsOwned({tried, ItemCategory::kHeavy}) &&
                 tried != FixedWeapons::GetDefaultWeaponTag());
  });
}

// Tried from the menu, a weapon has the range to itself: the menu that the armoury stood over stays hidden and takes
// no taps until the range is left.
TEST_F(ArmouryJourney, TheRangeIsNotCoveredByTheMenuBehindTheArmoury) {
  Play(TrainedProfile(), [](Game& game) {
    game.WaitUntil("the menu", [&] { return game.CanTap("Armoury"); });
    game.Tap("Armoury");
    game.Tap("Copper Carbine");
    game.Tap("Try it");
    game.WaitUntil("the range", [] { return SpawnedObjectHolder::IsActive(); });
    game.Wait(1);
    game.Screenshot("armoury_range_from_menu");
    // A label is drawn when its screen's camera is on.
    const auto drawn = [](const std::string& text) {
      for (const Ref<UIWidget>& widget : UIWidget::InDrawOrder()) {
        const Ref<UILabel> label = widget.As<UILabel>();
        if (!label || !Text::Contains(label->text(), text) || !label->isVisible()) continue;
        const Ref<Camera> camera = label->anchorCamera();
        if (camera && camera->enabled()) return true;
      }
      return false;
    };
    EXPECT_TRUE(drawn("/ 60")) << "the range's own screen shows the rounds left";
    for (const char* menuText : {"Campaign", "Online", "Armoury", "Settings"}) {
      EXPECT_FALSE(drawn(menuText)) << menuText;
      EXPECT_FALSE(game.CanTap(menuText)) << menuText;
    }
    game.Back();
    game.WaitUntil("the armoury again", [] { return ArmouryVisibility::IsLobbyShown(); });
    game.Tap("Screen/Close");
    game.WaitUntil("the menu again", [&] { return game.CanTap("Campaign"); }, 5);
  });
}

// The range's pause menu leaves the try for the armoury, as its back key does; the armoury is then left as ever. A try
// that a scene change cuts short takes its back key with it, so that the key never brings the armoury up over the
// next screen.
TEST_F(ArmouryJourney, TheRangesLeaveMatchGoesBackToTheArmouryAndASceneChangeEndsATry) {
  Play(TrainedProfile(), [](Game& game) {
    game.WaitUntil("the menu", [&] { return game.CanTap("Armoury"); });
    game.Tap("Armoury");
    game.Tap("Copper Carbine");
    game.Tap("Try it");
    game.WaitUntil("the range", [] { return SpawnedObjectHolder::IsActive(); });
    game.Wait(1);
    // The range says what it is and the way back.
    EXPECT_TRUE(game.Sees("The armoury's range: fire at the targets. Esc takes you back to the armoury."));
    game.LookAtScreen("the range");
    game.Tap("PointerButtons/Pause");
    game.Tap("Leave match", 5);
    game.WaitUntil("the armoury again", [] { return ArmouryVisibility::IsLobbyShown(); });
    EXPECT_FALSE(SpawnedObjectHolder::IsActive());
    EXPECT_FALSE(PauseToggle::instance && PauseToggle::instance->get_IsPaused());
    game.LookAtScreen("armoury_after_range_left");
    game.Back();
    game.WaitUntil("the menu again", [&] { return !ArmouryVisibility::IsLobbyShown() && game.CanTap("Campaign"); }, 5);

    game.Tap("Armoury");
    game.Tap("Copper Carbine");
    game.Tap("Try it");
    game.WaitUntil("the range", [] { return SpawnedObjectHolder::IsActive(); });
    SceneLoader::get_Instance()->LoadScene(SceneNames::kMainMenu);
    game.WaitForScene("MainMenu");
    game.WaitUntil("the menu", [&] { return game.CanTap("Campaign"); }, 10);
    EXPECT_FALSE(SpawnedObjectHolder::IsActive());
    // The menu's own back key asks whether to quit.
    game.Back();
    game.Wait(1);
    EXPECT_FALSE(ArmouryVisibility::IsLobbyShown()) << "the try's back key brought the armoury up";
    game.Tap("No");
    game.WaitUntil("the menu", [&] { return game.CanTap("Campaign"); }, 5);
  });
}

// Straight from the training, as a newcomer comes to the armoury: a weapon tried on the range during the guided visit,
// with the mouse taken by a click on the view and a shot fired, is left by the back key for the armoury, as the hint
// in the corner says, and the name is asked at the visit's end, not over the range.
TEST_F(ArmouryJourney, ARangeTriedStraightAfterTheTrainingIsLeftByTheBackKey) {
  Play(FreshProfile(), [](Game& game) {
    game.WaitForScene("Training");
    PlayEveryLessonOfTheTraining(game);
    game.Wait(2.5f);
    game.Tap("Continue");
    AwaitMenu(game);
    game.Tap("Armoury");
    game.WaitToSee("Click Sniper to see the sniper rifles");
    game.Tap("Copper Carbine");
    game.Tap("Try it");
    game.WaitUntil("the range", [] { return SpawnedObjectHolder::IsActive(); });
    game.Wait(1);
    game.TapTheView();
    game.Wait(0.3f);
    game.MouseDown(0);
    game.Wait(0.2f);
    game.MouseUp(0);
    game.Wait(0.5f);
    game.LookAtScreen("range_after_the_training");
    // The keys' corner says where the back key leads from here; the range has no score table.
    EXPECT_TRUE(game.Sees("Esc: back to the armoury"));
    EXPECT_FALSE(game.Sees("Tab: table"));
    game.Back();
    game.WaitUntil("the armoury again", [] { return ArmouryVisibility::IsLobbyShown(); }, 5);
    EXPECT_FALSE(SpawnedObjectHolder::IsActive());
    EXPECT_FALSE(game.Sees("Your name")) << "the try is taken for leaving the armoury";
    // The visit goes on where it was, and its end asks the name.
    game.Tap("Sniper");
    game.Tap("Equip");
    game.Tap("Gear");
    game.Tap("Armour");
    game.WaitToSee("Click Equip to wear this armour");
    game.Tap("Equip");
    game.Tap("Skins");
    game.WaitToSee("All set! Leave by the back arrow, top left", ArmouryTour::kLastStageDelaySeconds + 1);
    game.Tap("Screen/Close");
    game.WaitToSee("Your name");
    game.LookAtScreen("the name asked after the visit");
  });
}

// Whichever way the armoury comes up after the menu has closed it (the range's return, a reward's, or a screen that
// has gone since), its back arrow and the back key leave it, over the profile window as well.
TEST_F(ArmouryJourney, AnArmouryShownAgainAfterTheMenuClosedItIsLeftByItsArrowAndTheBackKey) {
  Play(TrainedProfile(), [](Game& game) {
    game.WaitUntil("the menu", [&] { return game.CanTap("Armoury"); });
    game.Tap("Armoury");
    game.Tap("Screen/Close");
    game.WaitUntil("the menu again", [&] { return game.CanTap("Campaign"); }, 5);
    game.Tap("Profile");
    game.WaitUntil("the profile", [] { return ProfileWindow::get_Instance()->get_IsOpen(); }, 5);
    for (const bool byKey : {true, false}) {
      SCOPED_TRACE(byKey ? "the back key" : "the back arrow");
      ArmouryVisibility::SetLobbyShown(true);
      game.Wait(0.5f);
      if (byKey) {
        game.Back();
      } else {
        game.Tap("Screen/Close");
      }
      game.WaitUntil("the armoury to close", [] { return !ArmouryVisibility::IsLobbyShown(); }, 3);
      EXPECT_TRUE(ProfileWindow::get_Instance()->get_IsOpen());
    }
  });
}

TEST_F(ArmouryJourney, TheFirstVisitIsGuidedToTheEndAndThenLetsThePlayerLeave) {
  const TestProfile newcomer = FreshProfile().WithCoins(100).StartingIn("Blank").Prepared([] {
    Storage::SetInt(TrainingState::kStepKey, static_cast<int>(TrainingStep::ArmouryVisit));
    Storage::SetInt(ItemGrants::kStarterVest, 1, true);
  });
  Play(newcomer, [](Game& game) {
    OpenArmoury(game);
    const auto marker = [&](const char* name) { return static_cast<bool>(game.Find(std::string("Markers/") + name)); };
    EXPECT_FALSE(game.CanTap("Screen/Close"));
    game.Back();
    EXPECT_TRUE(ArmouryVisibility::IsLobbyShown());
    game.Screenshot("armoury_guide_start");

    game.Tap("Sniper");
    game.Tap(Hub().get_CardGrid()->FilledCards().front()->gameObject()->name());
    EXPECT_TRUE(marker("EquipWeapon"));
    EXPECT_FALSE(game.CanTap("FoldSwitch")) << "the chosen item's bar does not fold before the training ends";
    game.Tap("Equip");
    EXPECT_TRUE(marker("WearTab"));
    game.Tap("Gear");
    game.Tap("Armour");
    EXPECT_TRUE(marker("EquipArmour"));
    game.Tap("Equip");
    EXPECT_TRUE(marker("SkinsTab"));
    game.Tap("Skins");
    game.Wait(ArmouryTour::kLastStageDelaySeconds + 0.2f);
    EXPECT_TRUE(marker("CloseMarker"));
    game.Screenshot("armoury_guide_end");
    game.Tap("Screen/Close");
    game.WaitUntil("the armoury to close", [] { return !ArmouryVisibility::IsLobbyShown(); });
    EXPECT_EQ(TrainingState::get_TrainingStep(), TrainingStep::FirstMatches);

    // Then the nickname: a blank one cannot be confirmed, and the back key does nothing.
    game.WaitToSee("Your name");
    game.Screenshot("armoury_nickname");
    game.Tap("Change");
    EXPECT_FALSE(game.CanTap("Confirm"));
    game.Back();
    EXPECT_TRUE(game.Sees("Your name"));
    game.Tap("Input");
    game.Type("  ");
    EXPECT_FALSE(game.CanTap("Confirm"));
    game.Type("Ace");
    game.Tap("Confirm");
    EXPECT_FALSE(game.Sees("Your name"));
    EXPECT_EQ(ProfileWindow::GetNickname(), "Ace");
    EXPECT_TRUE(NicknamePrompt::promptDone);
  });
  Play(newcomer, [](Game& game) {
    game.Wait(1);
    EXPECT_FALSE(game.Sees("Your name"));
    EXPECT_EQ(ProfileWindow::GetNickname(), "Ace");
  });
}

// The back key that the armoury refuses always says why in words: at once on opening, before the first visit's guide
// has come, and after the visit while the loaner armour waits to be replaced.
TEST_F(ArmouryJourney, TheBackKeyThatTheArmouryRefusesSaysWhy) {
  const TestProfile newcomer = FreshProfile().WithCoins(15).Prepared([] {
    Storage::SetInt(TrainingState::kStepKey, static_cast<int>(TrainingStep::ArmouryVisit));
    PlayerPrefs::SetInt(NicknamePrompt::kConfirmedKey, 1);
  });
  Play(newcomer, [](Game& game) {
    game.FailOnLayoutFaults(true);
    AwaitMenu(game);
    game.Tap("Armoury");
    game.WaitUntil("the armoury", [] { return ArmouryVisibility::IsLobbyShown(); }, 5);
    game.Wait(0.3f);
    game.RefusedByBack("Finish this first visit to leave", 1);
    game.Wait(ArmouryTour::kStayNoticeSeconds + 0.5f);
    EXPECT_FALSE(game.Sees("Finish this first visit to leave"));
  });
  const TestProfile trained = TrainedProfile().Prepared([] { Storage::SetInt(WornItems::kTrainingHintKey, 1); });
  Play(trained, [](Game& game) {
    game.FailOnLayoutFaults(true);
    AwaitMenu(game);
    game.Tap("Armoury");
    game.WaitToSee("Your loaner armour goes back now", 15);
    game.RefusedByBack("Put on armour of your own on the Gear tab to leave", 1);
    EXPECT_TRUE(ArmouryVisibility::IsLobbyShown());
  });
}

// Each stage of the first visit says in words what to do, and nothing there is sold: the panel says when it will be.
// The back key is refused with a line that says why, at the last stage too, where the back arrow is the way out: only
// the arrow hands the training on to its first matches.
TEST_F(ArmouryJourney, TheGuidedVisitSaysWhatToDoAndItsBackArrowLeavesAtItsEnd) {
  const TestProfile newcomer = FreshProfile().WithCoins(15).StartingIn("Blank").Prepared([] {
    Storage::SetInt(TrainingState::kStepKey, static_cast<int>(TrainingStep::ArmouryVisit));
    Storage::SetInt(ItemGrants::kStarterVest, 1, true);
  });
  Play(newcomer, [](Game& game) {
    OpenArmoury(game);
    game.WaitToSee("Click Sniper to see the sniper rifles");
    EXPECT_FALSE(game.Sees("Armoury")) << "the guide's words stand where the title does";
    game.Tap("Copper Carbine");
    EXPECT_TRUE(game.Sees("Buying opens after this first visit"));
    EXPECT_FALSE(game.CanTap("Buy"));
    game.Back();
    EXPECT_TRUE(ArmouryVisibility::IsLobbyShown());
    EXPECT_TRUE(game.Sees("Finish this first visit to leave"));
    game.Screenshot("armoury_guide_back_refused");
    game.Wait(ArmouryTour::kStayNoticeSeconds + 0.2f);
    EXPECT_FALSE(game.Sees("Finish this first visit to leave"));

    // The sniper rifles open on the rifle of the visit.
    game.Tap("Sniper");
    game.WaitToSee("Click Equip to carry this rifle into matches");
    game.Tap("Equip");
    game.WaitToSee("Now open the Gear tab");
    game.Tap("Gear");
    game.Tap("Armour");
    game.WaitToSee("Click Equip to wear this armour");
    // The panel names the armour that the carousel shows and the figure wears, not the next one on sale.
    EXPECT_EQ(game.TextOf("Info/Name"), game.TextOf("Carousel/Name"));
    game.Tap("Equip");
    game.WaitToSee("Last, open the Skins tab");
    game.Tap("Skins");
    // A weapon skin's panel says what it is and for which weapon.
    game.WaitToSee("Weapon skin: A look for the");
    game.WaitToSee("All set! Leave by the back arrow, top left", ArmouryTour::kLastStageDelaySeconds + 1);
    EXPECT_TRUE(game.CanTap("Screen/Close"));
    game.Screenshot("armoury_guide_way_out");
    game.RefusedByBack("The back key leaves once the training is done", 1);
    EXPECT_TRUE(ArmouryVisibility::IsLobbyShown());
    EXPECT_EQ(TrainingState::get_TrainingStep(), TrainingStep::ArmouryVisit);
    EXPECT_FALSE(game.Sees("Your name")) << "the name is asked before the visit has handed the training on";
    game.Tap("Screen/Close");
    game.WaitUntil("the armoury to close", [] { return !ArmouryVisibility::IsLobbyShown(); }, 2);
    EXPECT_EQ(TrainingState::get_TrainingStep(), TrainingStep::FirstMatches);
    EXPECT_FALSE(game.Sees("All set!"));
  });
}

// Fresh from the training, with its coins and gems and the armour it lent, before the armoury's first visit.
TestProfile NewcomerAtTheArmourysFirstVisit() {
  // What the training pays.
  return FreshProfile().WithCoins(18).WithGems(10).Prepared([] {
    Storage::HasKey(ProgressKeys::TutorialRewardGrantedKey);
    Storage::SetInt(TrainingState::kStepKey, static_cast<int>(TrainingStep::ArmouryVisit));
    Storage::SetInt(ItemGrants::kStarterVest, 1, true);
  });
}

// The armoury as a newcomer meets it from the menu after the training, with the training's coins: the guided first
// visit, left by the back arrow at its end; the name kept as it was offered; then a second visit that buys the cheapest
// rifle, carries it, and is left by the back arrow. Only what the screen shows is tapped. It ends in the menu.
void ArmouryFirstVisitStep(Game& game) {
  GoThroughTheArmourysFirstVisit(game);
  game.Tap("That's me");
  game.WaitUntil("the name window to close", [&] { return !game.Sees("Your name"); });
  BuyAndCarryTheFirstRifle(game);
}

TEST_F(ArmouryJourney, ANewcomerIsGuidedThroughTheFirstVisitThenBuysAndCarriesTheFirstRifle) {
  Play(NewcomerAtTheArmourysFirstVisit(), [](Game& game) {
    game.WaitUntil("the menu", [&] { return game.CanTap("Armoury"); });
    ArmouryFirstVisitStep(game);
  });
}

// The top bar's plus opens the bank in the armoury's place during the guided first visit as after it: the menu under
// the armoury is not drawn behind the bank as if the player had left, nor does it ask his name, which comes at the
// visit's end; the bank's close gives the armoury back where the guide was.
TEST_F(ArmouryJourney, TheTopBarsPlusOpensTheBankInTheArmourysPlaceAndGivesItBack) {
  Play(NewcomerAtTheArmourysFirstVisit(), [](Game& game) {
    AwaitMenu(game);
    game.Tap("Armoury");
    game.WaitToSee("Click Sniper to see the sniper rifles");
    game.Wait(0.6f);
    game.Tap("Screen/Shop");
    const Ref<CurrencyShop> shop = CurrencyShop::get_Instance();
    ASSERT_TRUE(shop);
    game.WaitUntil("the bank", [&] { return shop->IsWindowOpen(); });
    game.Wait(1);
    game.LookAtScreen("armoury_plus_bank");
    EXPECT_TRUE(game.Sees("Bank"));
    const Ref<GameObject> menuCamera = game.Find("MenuScreen/Camera");
    ASSERT_TRUE(menuCamera);
    EXPECT_FALSE(menuCamera->GetComponent<Camera>()->enabled()) << "the menu is drawn behind the bank";
    EXPECT_FALSE(game.Sees("Your name")) << "the bank over the armoury asks the name as if the visit had ended";
    game.Tap("ShopWindow/Close");
    game.WaitUntil("the armoury", [] { return ArmouryVisibility::IsLobbyShown(); });
    game.Wait(0.5f);
    EXPECT_FALSE(shop->IsWindowOpen());
    EXPECT_TRUE(game.Sees("Click Sniper to see the sniper rifles"));
    EXPECT_FALSE(game.Sees("Your name"));
    game.Tap("Sniper");
    game.WaitToSee("Click Equip to carry this rifle into matches");
  });
}

// Before the armoury's guided first visit, which is left only at its end, the menu's Eggs button says where the eggs
// are and what comes first, and leaves the player in the menu; after it, the eggs page opens with its way back. The
// figure on the menu's stage holds the rifle that the player bought and equipped in the armoury.
TEST_F(ArmouryJourney, TheEggsWaitForTheFirstVisitAndTheFigureHoldsTheRifleEquippedThere) {
  Play(NewcomerAtTheArmourysFirstVisit(), [](Game& game) {
    game.WaitUntil("the menu", [&] { return game.CanTap("Armoury"); });
    game.Wait(1);
    game.Tap("Eggs");
    game.WaitToSee(
        "No eggs yet: eggs come as gifts and with new levels, and hatch in the Armoury after its first visit", 2);
    game.Wait(1);
    game.Screenshot("menu_eggs_before_first_visit");
    EXPECT_FALSE(ArmouryVisibility::IsLobbyShown()) << "the eggs led into the middle of the guided visit";
    ArmouryFirstVisitStep(game);
    game.Wait(1);
    const Ref<LobbySceneObject> stage = LobbySceneObject::Instance;
    ASSERT_TRUE(stage && stage->get_Preview());
    EXPECT_EQ(stage->get_Preview()->get_WeaponTag(), "copper_carbine") << "the figure holds another weapon";
    game.Screenshot("menu_figure_after_armoury");
    game.Tap("Eggs");
    game.WaitUntil("the eggs page", [] { return ArmouryVisibility::IsLobbyShown(); }, 3);
    game.Wait(1);
    EXPECT_TRUE(game.CanTap("Screen/Close")) << game.WhyNotTappable("Screen/Close");
    // With none to hatch, the page says where eggs come from, once: in its information panel, not again in the list.
    EXPECT_TRUE(game.Sees("No eggs yet. The lobby's gift and your new levels bring eggs: each hatches into a pet."));
    EXPECT_FALSE(game.Sees("No eggs yet: eggs come as gifts and as you go up levels, and hatch here"))
        << "the list says again where eggs come from";
    game.Screenshot("armoury_eggs_after_first_visit");
    game.Tap("Screen/Close");
    game.WaitUntil("the menu", [&] { return !ArmouryVisibility::IsLobbyShown() && game.CanTap("Campaign"); }, 5);
  });
}

// A newcomer who leaves the training half-way, through the pause menu, and opens the armoury from the menu finds the
// weapons he carries and those on sale, and the back arrow takes him out again; the back key says that it is the way.
TEST_F(ArmouryJourney, ATrainingLeftHalfWayStillShowsTheWeaponsAndLetsThePlayerLeave) {
  Play(FreshProfile(), [](Game& game) {
    game.WaitForScene("Training");
    game.WaitToSee("Click the view, then move the mouse to look around");
    LeaveTheTrainingHalfWay(game);
    game.WaitUntil("the menu", [&] { return game.CanTap("Armoury"); });
    game.Wait(0.5f);
    game.Tap("Armoury");
    game.WaitUntil("the armoury", [] { return LobbyHub::Instance && ArmouryVisibility::IsLobbyShown(); });
    game.Wait(1);
    game.Screenshot("armoury_after_training_left");
    EXPECT_FALSE(game.Sees("Nothing here yet"));
    EXPECT_FALSE(Hub().get_CardGrid()->FilledCards().empty()) << "the primary weapons are not listed";
    game.Tap("Backup");
    game.Wait(0.5f);
    const std::string carried = WornItems::GetWeaponSlotTags().at(1);
    EXPECT_FALSE(carried.empty()) << "the player carries no backup weapon";
    EXPECT_TRUE(std::ranges::any_of(Hub().get_CardGrid()->FilledCards(),
                                    [&](const Ref<ItemListCell>& cell) { return cell->get_Item().tag == carried; }))
        << "the carried " << carried << " is not listed";
    // A weapon on sale says why it cannot be bought yet.
    game.Tap("Primary");
    game.Tap("Copper Carbine");
    EXPECT_TRUE(game.Sees("Buying opens once the training is done"));
    game.Screenshot("armoury_after_training_left_on_sale");
    game.RefusedByBack("Until the training is done, leave by the back arrow, top left", 1);
    game.Tap("Screen/Close");
    game.WaitUntil("the armoury to close", [] { return !ArmouryVisibility::IsLobbyShown(); }, 2);
    EXPECT_FALSE(game.Sees("Your name")) << "the name is asked before the armoury's first visit";
    // The eggs page says what eggs there are and where they come from, where its panel stood empty; none is sold yet.
    game.Wait(0.5f);
    game.Tap("Eggs");
    game.WaitUntil("the eggs page", [] { return ArmouryVisibility::IsLobbyShown(); }, 3);
    game.Wait(1);
    EXPECT_TRUE(game.Sees("No eggs yet. The lobby's gift and your new levels bring eggs: each hatches into a pet."));
    EXPECT_FALSE(game.CanTap("Three eggs"));
    game.LookAtScreen("the eggs page after the training left");
    game.Tap("Screen/Close");
    game.WaitUntil("the armoury to close", [] { return !ArmouryVisibility::IsLobbyShown(); }, 2);
  });
}

// The information panel of every kind of item, looked at as a player sees it: a weapon weighed against the one owned,
// worn gear with its armour, a skin, a gadget with its numbers, an owned pet with its stage, and the eggs, whose page
// hatches the ready one.
TEST_F(ArmouryJourney, EveryKindOfItemHasItsInformationPage) {
  const TestProfile keeper = TrainedProfile().WithCoins(5000).StartingIn("Blank").Prepared([] {
    const Ref<DefinitionCollection> pets = DefinitionCollection::get_Instance();
    pets->AddPet("puppy");
    pets->SetSelection(pets->FindPetById("puppy")->id);
    EggStateList saved;
    saved.states.push_back({.id = EggsManager::kDeviceClockEggId, .counter = 1, .startTime = 1, .ready = true});
    saved.states.push_back({.id = "rare_egg", .counter = 2, .startTime = -1});
    Storage::SetString(EggsManager::kEggsStorageKey, saved.ToString());
  });
  Play(keeper, [](Game& game) {
    OpenArmoury(game);
    // A weapon on sale: its price and Buy, its numbers and features.
    game.Tap("Copper Carbine");
    EXPECT_TRUE(game.CanTap("Info/Buy"));
    EXPECT_EQ(game.TextOf("Info/Price"), "15");
    EXPECT_FALSE(game.TextOf("Info/Stats/RangedStats/Damage").empty());
    game.Screenshot("armoury_info_weapon");

    game.Tap("Gear");
    game.Tap("Armour");
    game.Screenshot("armoury_info_wear");
    game.Tap("Skins");
    // A weapon skin is tried on the weapon it is made for.
    const ItemSkin* skin = ItemSkinCatalogue::FindById(Hub().get_Choice()->get_Current().tag);
    ASSERT_TRUE(skin);
    const ItemRecord* skinned = ItemRegistry::GetByPrefabName(skin->BaseItemName());
    ASSERT_TRUE(skinned);
    EXPECT_EQ(Hub().get_Preview()->get_WeaponTag(), skinned->Tag);
    const Ref<GameObject> part = CommonUtils::FindChildByName(Hub().get_Preview()->get_WeaponInstance(),
                                                              skin->parts.at(0).objectNames.at(0), true);
    ASSERT_TRUE(part);
    EXPECT_EQ(part->GetComponent<Renderer>()->material()->GetTexture("_MainTex"), skin->parts.at(0).GetTexture());
    // And it shows: the stripes of the pattern in its own colours, not one blend of them under the weapon's tint.
    const SkinOnScreen seen = LookAtSkinnedPart(part, *skin->parts.at(0).GetTexture());
    EXPECT_TRUE(seen.ShowsThePattern()) << "the figure's weapon in " << skin->skinId << ": " << seen.Describe();
    game.Screenshot("armoury_info_skin");
    // Back on the weapons, the figure holds its own weapon in its own look again.
    game.Tap("Weapons");
    EXPECT_FALSE(part);
    const Ref<GameObject> own = CommonUtils::FindChildByName(Hub().get_Preview()->get_WeaponInstance(),
                                                             skin->parts.at(0).objectNames.at(0), true);
    EXPECT_TRUE(!own ||
                own->GetComponent<Renderer>()->material()->GetTexture("_MainTex") != skin->parts.at(0).GetTexture());
    game.Tap("Gadgets");
    EXPECT_TRUE(game.Find("Info/Stats/Row0")->activeInHierarchy());
    game.Screenshot("armoury_info_gadget");

    // The owned pet: chosen, with its stage. The tab opens on the eggs.
    game.Tap("Pets");
    EXPECT_EQ(Hub().get_Choice()->get_Category(), ItemCategory::kEgg);
    game.Tap("PetsRow/Pet");
    Hub().ListCategory({DefinitionCollection::GetSavedSelection(), ItemCategory::kPet});
    game.Wait(0.2f);
    EXPECT_TRUE(game.Find("Info/PetStage")->activeInHierarchy());
    EXPECT_TRUE(game.Sees("Stage 1 / 6"));
    // The card's stage stands clear of its equipped mark.
    const std::string card = Hub().get_CardGrid()->FilledCards().front()->gameObject()->name();
    const std::vector<std::string> overlaps = Overlapping(game, {card + "/PetStage", card + "/Equipped"});
    EXPECT_TRUE(overlaps.empty()) << fmt::format("{}", fmt::join(overlaps, ", "));
    game.Screenshot("armoury_info_pet");

    // The eggs still waiting, by their serial numbers; the ready one is not listed, but hatches from the page.
    game.Tap("Eggs");
    std::vector<std::string> listed;
    for (const Ref<ItemListCell>& cell : Hub().get_CardGrid()->FilledCards())
      listed.push_back(cell->get_Item().tag);
    EXPECT_EQ(listed, (std::vector<std::string>{"2"}));
    game.Screenshot("armoury_info_egg");
    game.Tap("Hatch");
    game.WaitUntil("the pet window", [] { return static_cast<bool>(FindObjectOfType<PetHatchWindow>()); });
  });
}

// A second tap on the chosen weapon opens the window of its upgrades.
void OpenUpgradesOfCopperCarbine(Game& game) {
  OpenArmoury(game);
  game.Tap("Copper Carbine");
  game.Tap("Copper Carbine");
  game.WaitUntil("the window of upgrades", [] { return static_cast<bool>(ItemInfoWindow::Instance); });
  game.Wait(0.3f);
}

// A second tap on a chosen weapon opens the window of its chain, from the step reached on; the back key closes it.
TEST_F(ArmouryJourney, ASecondTapOnAWeaponOpensItsUpgradesAndBackClosesThem) {
  Play(profile, [](Game& game) {
    OpenUpgradesOfCopperCarbine(game);
    const Ref<ItemInfoWindow> window = ItemInfoWindow::Instance;
    ASSERT_FALSE(window->get_Rows().empty());
    EXPECT_EQ(window->get_SelectedRow()->itemTag, Hub().get_Choice()->get_Current().tag);
    EXPECT_TRUE(game.CanTap("Screen/Window/Body/Info/Buy"));
    game.Screenshot("armoury_info_window");
    game.Back();
    game.Wait(0.1f);
    EXPECT_FALSE(ItemInfoWindow::Instance);
    EXPECT_TRUE(ArmouryVisibility::IsLobbyShown());
  });
}

// A drag over the window of upgrades, where it stands in front of the figure, leaves the figure as it is; once the
// window is closed the same drag turns it.
TEST_F(ArmouryJourney, ADragOverTheWindowOfUpgradesLeavesTheFigureBehindIt) {
  Play(profile, [](Game& game) {
    OpenUpgradesOfCopperCarbine(game);
    const Ref<Transform> figure = Hub().get_PreviewTransform();
    const Quaternion before = figure->localRotation();
    // Inside the figure's stage, under the window's row of steps.
    const Vector2 point(0.15f * static_cast<float>(Screen::width()), 0.5f * static_cast<float>(Screen::height()));
    ASSERT_TRUE(game.Find("Screen/Window/Body/Steps"));
    game.Drag(point, point + Vector2(120, 0));
    game.Wait(0.2f);
    EXPECT_LT(Quaternion::Angle(before, figure->localRotation()), 0.5f);
    game.Back();
    game.WaitUntil("the window to close", [] { return !ItemInfoWindow::Instance; });
    game.Drag(point, point + Vector2(120, 0));
    game.Wait(0.2f);
    EXPECT_GT(Quaternion::Angle(before, figure->localRotation()), 5.f);
  });
}

// The level picked in the upgrades window is the one tried on the range.
TEST_F(ArmouryJourney, TheLevelPickedInTheUpgradesWindowIsTheOneTried) {
  Play(profile, [](Game& game) {
    OpenUpgradesOfCopperCarbine(game);
    const std::vector<Ref<ItemCard>>& rows = ItemInfoWindow::Instance->get_Rows();
    ASSERT_GE(rows.size(), 2u);
    const std::string picked = rows.back()->itemTag;
    ASSERT_NE(picked, Hub().get_Choice()->get_Current().tag);
    game.Tap(rows.back()->gameObject()->name());
    game.Wait(0.2f);
    ASSERT_EQ(ItemInfoWindow::Instance->get_SelectedRow()->itemTag, picked);
    game.Tap("Screen/Window/Body/Info/Try");
    game.WaitUntil("the range", [] { return SpawnedObjectHolder::IsActive(); });
    EXPECT_EQ(SpawnedObjectHolder::instance->triedItemTag, picked);
    game.Back();
    game.WaitUntil("the armoury again", [] { return ArmouryVisibility::IsLobbyShown(); });
  });
}

TEST_F(ArmouryJourney, GearComesOffEvenWithoutOnlineServices) {
  Play(profile, [](Game& game) {
    OpenArmoury(game);
    game.WaitUntil("the online services", [] { return static_cast<bool>(OnlineServices::Instance); });
    Destroy(OnlineServices::Instance->gameObject());
    game.Wait(0.1f);
    game.Tap("Gear");
    game.Tap("Capes");
    const HubSelection cape = TapCardOnSale(game);
    game.Tap("Buy");
    ASSERT_TRUE(ArmouryItemState::IsEquipped({Hub().get_Choice()->get_Current().tag, ItemCategory::kCape}));
    int removed = 0;
    WornItems::WornItemRemoved.Add([&](int category, std::string) { removed += category == ItemCategory::kCape; });
    game.Tap("Take off");
    EXPECT_EQ(removed, 1);
    EXPECT_EQ(Storage::GetString(WornItems::WornSlotKeyOf(ItemCategory::kCape)),
              WornItems::DefaultItemForCategory(ItemCategory::kCape));
    EXPECT_TRUE(game.CanTap("Equip"));
    EXPECT_FALSE(ArmouryItemState::IsEquipped({cape.tag, ItemCategory::kCape}));
  });
}

TEST_F(ArmouryJourney, TheMenusArmouryButtonOpensItAndAPurchaseSurvivesARestart) {
  const TestProfile player = TrainedProfile().WithCoins(100);
  Play(player, [](Game& game) {
    game.WaitForScene("MainMenu");
    // The stage's figure and the armoury's wear the skin that the player wears in matches.
    game.WaitUntil("the stage's figure",
                   [] { return LobbySceneObject::Instance && LobbySceneObject::Instance->get_Preview(); });
    game.Wait(0.2f);
    EXPECT_EQ(LobbySceneObject::Instance->get_Preview()->get_SkinTexture(), SkinsStore::selectedSkinTexture);
    game.Tap("Armoury");
    game.WaitUntil("the armoury", [] { return ArmouryVisibility::IsLobbyShown(); });
    EXPECT_EQ(Hub().get_Preview()->get_SkinTexture(), SkinsStore::selectedSkinTexture);
    game.Tap("Copper Carbine");
    game.Tap("Buy");
    EXPECT_EQ(game.Coins(), 85);
    game.Screenshot("armoury_from_menu");
    game.Tap("Screen/Close");
    game.WaitUntil("the menu", [] { return !ArmouryVisibility::IsLobbyShown(); });
  });
  Play(player, [](Game& game) {
    game.WaitForScene("MainMenu");
    EXPECT_EQ(game.Coins(), 85);
    EXPECT_TRUE(ArmouryItemState::IsOwned({"copper_carbine", ItemCategory::kPrimary}));
  });
}

}  // namespace
}  // namespace quenzo

namespace quenzo {
namespace {

Ref<Transform> FigureHints() {
  const Ref<GameObject> hints = CommonUtils::FindChildByName(Hub().gameObject(), "Hints", true);
  return hints ? hints->transform() : nullptr;
}

TestProfile WithReadyEgg(TestProfile profile) {
  return profile.Prepared([] {
    EggStateList saved;
    saved.states.push_back({.id = EggsManager::kDeviceClockEggId, .counter = 1, .startTime = 1, .ready = true});
    Storage::SetString(EggsManager::kEggsStorageKey, saved.ToString());
    Storage::SetInt(WornItems::kTrainingHintKey, 1);
  });
}

TEST_F(ArmouryJourney, AReadyEggIsNotedBesideTheFigureOnceAndATapOpensTheEggs) {
  Play(WithReadyEgg(profile), [](Game& game) {
    game.WaitUntil("the ready egg", [] { return !EggsManager::get_Instance()->GetEggsMatchingSecondFilter().empty(); });
    OpenArmoury(game);
    // It comes within the armoury's second on the weapons tab that the armoury opens on.
    game.WaitUntil("the egg's note", [] { return FigureHints()->childCount() > 0; }, 2.5f);
    // The egg comes before the training's note, and the note that is there stays alone: over the seconds that follow,
    // on the gear tab, which has no room for another, and back on the weapons tab.
    ASSERT_EQ(FigureHints()->childCount(), 1);
    EXPECT_TRUE(FigureHints()->GetChild(0)->GetComponentInChildren<PreviewHint>());
    int most = 0;
    const auto countFor = [&](float seconds) {
      for (int frame = 0; frame < static_cast<int>(seconds * 30); ++frame, game.Step())
        most = std::max(most, FigureHints()->childCount());
    };
    countFor(2);
    game.Tap("Gear");
    countFor(1.5f);
    EXPECT_EQ(FigureHints()->childCount(), 1) << "the gear tab took the note away or added one";
    game.Tap("Weapons");
    countFor(1.5f);
    EXPECT_EQ(most, 1) << "the note came more than once";
    ASSERT_EQ(FigureHints()->childCount(), 1);
    EXPECT_TRUE(game.Sees("is ready to hatch!"));
    game.Screenshot("armoury_egg_hint");
    // On the stage at the figure's feet, close to it and hiding no more of it than its soles, and over nothing else
    // that the layout checks see.
    game.LookAtScreen("the egg's note beside the figure");
    EXPECT_EQ(Outside(game, "Stage", {"EggNote"}), std::vector<std::string>{});
    const Rect figure = FigureRect(game, game.Find("Stage/Turntable")->transform(), UICamera::mainCamera());
    const Rect note = PixelsOf(game, "EggNote");
    ASSERT_GT(figure.height, 0);
    const float over = std::min(note.yMax(), figure.yMax()) - std::max(note.yMin(), figure.yMin());
    const float across = std::min(note.xMax(), figure.xMax()) - std::max(note.xMin(), figure.xMin());
    EXPECT_LT(across > 0 ? over : 0, 0.05f * figure.height) << "the note covers the figure";
    const float apart = std::max({note.xMin() - figure.xMax(), figure.xMin() - note.xMax(), note.yMin() - figure.yMax(),
                                  figure.yMin() - note.yMax()});
    EXPECT_LT(apart, 0.1f * static_cast<float>(Screen::height())) << "the note stands far from the figure";
    // The note is drawn over the stage's pedestal and rim, which stand where it does.
    const std::vector<Ref<UIWidget>> order = UIWidget::InDrawOrder();
    const auto drawnAt = [&](std::string_view name) {
      const Ref<GameObject> object = game.Find(name);
      EXPECT_TRUE(object) << name;
      const auto at = std::ranges::find_if(
          order, [&](const Ref<UIWidget>& widget) { return object && widget->gameObject() == object; });
      return at - order.begin();
    };
    EXPECT_GT(drawnAt("EggNote"), drawnAt("Stage/Rim"));
    EXPECT_GT(drawnAt("EggNote"), drawnAt("Stage/Pedestal"));
    // Solid, so neither the rim nor the figure's feet show through it.
    EXPECT_EQ(game.Find("EggNote")->GetComponent<UIWidget>()->finalAlpha(), 1.f);
    game.Tap("EggNote");
    EXPECT_EQ(Hub().get_Choice()->get_Category(), ItemCategory::kEgg);
  });
}

// A ready egg's note beside the figure takes the drags on the stage for itself while it stands there.
TEST_F(ArmouryJourney, AReadyEggsNoteBesideTheFigureKeepsItFromTurning) {
  Play(WithReadyEgg(profile), [](Game& game) {
    game.WaitUntil("the ready egg", [] { return !EggsManager::get_Instance()->GetEggsMatchingSecondFilter().empty(); });
    OpenArmoury(game);
    game.WaitUntil("the egg's note", [] { return FigureHints() && FigureHints()->childCount() == 1; });
    EXPECT_TRUE(Hub().HasPreviewExtraComponents());
    const Ref<Transform> figure = Hub().get_PreviewTransform();
    const Quaternion before = figure->localRotation();
    const Vector2 middle = *game.TapPoint("Stage");
    game.Drag(middle, middle + Vector2(120, 0));
    game.Wait(0.2f);
    EXPECT_LT(Quaternion::Angle(before, figure->localRotation()), 0.5f);
  });
}

// The egg's note goes with the egg: hatched from the menu's egg button while the armoury is away, it is no longer
// named beside the figure when the armoury comes back, and the figure turns again.
TEST_F(ArmouryJourney, AnEggHatchedFromTheMenuTakesItsNoteAwayFromTheFigure) {
  Play(WithReadyEgg(TrainedProfile()), [](Game& game) {
    game.WaitUntil("the menu", [&] { return game.CanTap("Armoury"); });
    game.WaitUntil("the ready egg", [] { return !EggsManager::get_Instance()->GetEggsMatchingSecondFilter().empty(); });
    game.Tap("Armoury");
    game.WaitToSee("is ready to hatch!", 3);
    game.Tap("Screen/Close");
    game.WaitUntil("the menu again", [&] { return game.CanTap("Eggs"); }, 5);
    game.Tap("Eggs");
    game.WaitUntil("the hatch window", [] { return static_cast<bool>(FindObjectOfType<PetHatchWindow>()); });
    const Ref<PetHatchWindow> window = FindObjectOfType<PetHatchWindow>();
    for (int tap = 0; tap < 3; ++tap) {
      game.Tap("Body/Stage");
      game.Wait(0.5f);
    }
    game.WaitUntil("the new pet", [&] { return !window->get_PetId().empty() && window->petCard->activeInHierarchy(); });
    game.Tap("Window/Close");
    game.WaitUntil("the menu again", [&] { return game.CanTap("Armoury"); }, 5);
    game.Tap("Armoury");
    game.Wait(2.5f);
    game.Screenshot("armoury_after_hatching_from_menu");
    EXPECT_FALSE(game.Sees("is ready to hatch!")) << "the note still names the hatched egg";
    EXPECT_FALSE(Hub().HasPreviewExtraComponents()) << "a note is left beside the figure";
    const Ref<Transform> figure = Hub().get_PreviewTransform();
    const Quaternion before = figure->localRotation();
    const Vector2 middle = *game.TapPoint("Stage");
    game.Drag(middle, middle + Vector2(120, 0));
    game.Wait(0.2f);
    EXPECT_GT(Quaternion::Angle(before, figure->localRotation()), 0.5f) << "the figure does not turn";
  });
}

TEST_F(ArmouryJourney, WithoutEggsTheTrainingsNoteTakesTheLoanerArmourOff) {
  const TestProfile noted = profile.Prepared([] { Storage::SetInt(WornItems::kTrainingHintKey, 1); });
  Play(noted, [](Game& game) {
    OpenArmoury(game);
    game.Wait(1.2f);
    ASSERT_EQ(FigureHints()->childCount(), 1);
    EXPECT_FALSE(FigureHints()->GetChild(0)->GetComponentInChildren<PreviewHint>());
    EXPECT_EQ(Hub().get_Preview()->get_ArmourId(), ItemStorageKeys::get_WornArmourEmptyValue());
    EXPECT_TRUE(game.Sees(Localizer::Get("armoury.trainingHint")));
    game.Screenshot("armoury_training_hint");
  });
}

}  // namespace
}  // namespace quenzo

namespace quenzo {
namespace {

TEST_F(ArmouryJourney, AnOwnedItemIsNotSoldAgain) {
  Play(profile, [](Game& game) {
    OpenArmoury(game);
    game.Tap("Gear");
    const HubSelection item = TapCardOnSale(game);
    const int price = ItemPrices::GetItemPrice(item.tag, item.category, false, true, false).get_Amount();
    const int coins = game.Coins();
    game.Tap("Buy");
    ASSERT_EQ(game.Coins(), coins - price);
    EXPECT_FALSE(game.CanTap("Buy"));
    // Even asked for directly, as by a stale button, an owned item charges nothing.
    Hub().get_Purchases()->OnBuyButton();
    game.Wait(0.2f);
    EXPECT_EQ(game.Coins(), coins - price);
    EXPECT_TRUE(ArmouryItemState::IsOwned(Hub().get_Choice()->get_Current()));
  });
}

}  // namespace
}  // namespace quenzo

namespace quenzo {
namespace {

TEST_F(ArmouryJourney, AGadgetStandsInTheFiguresPlaceUntilAWeaponIsChosen) {
  Play(profile, [](Game& game) {
    OpenArmoury(game);
    const Ref<GameObject> body = Hub().get_Preview()->get_BodyObject();
    game.Tap("Gadgets");
    game.Wait(0.5f);
    const Ref<GameObject> gadget = Hub().get_Figure()->get_StandaloneGadgetModel();
    ASSERT_TRUE(gadget);
    EXPECT_FALSE(body->activeSelf());
    EXPECT_TRUE(gadget->transform()->IsChildOf(Hub().get_PreviewTransform()));
    game.Tap("Weapons");
    game.Wait(0.5f);
    EXPECT_FALSE(Hub().get_Figure()->get_StandaloneGadgetModel());
    EXPECT_FALSE(gadget);
    EXPECT_TRUE(body->activeSelf());
    EXPECT_FALSE(Hub().get_Preview()->get_WeaponTag().empty());
  });
}

}  // namespace
}  // namespace quenzo

namespace quenzo {
namespace {

TEST_F(ArmouryJourney, ASkinThatIsGoneShowsTheDefaultSkinOnTheFigure) {
  Play(profile, [](Game& game) {
    OpenArmoury(game);
    const Ref<CharacterPreview> figure = Hub().get_Preview();
    const Ref<Texture2D> fallback = SkinsStore::skinTextures.at(SkinsStore::DefaultSkinId);
    const std::string other = SkinsStore::stockSkinIds.back();
    ASSERT_NE(other, SkinsStore::DefaultSkinId);
    Hub().get_Figure()->ShowSkin(other);
    EXPECT_EQ(figure->get_SkinTexture(), SkinsStore::skinTextures.at(other));
    Hub().get_Figure()->ShowSkin("skin_deleted_elsewhere");
    EXPECT_EQ(figure->get_SkinTexture(), fallback);
  });
}

}  // namespace
}  // namespace quenzo

namespace quenzo {
namespace {

TEST_F(ArmouryJourney, TheGearTabsSwitchesDrawTheFigurePlainlyAndAreKept) {
  const auto bodyShader = [] {
    const Ref<Renderer> body = Hub().get_Preview()->get_BodyObject()->GetComponentInChildren<Renderer>();
    return body->material()->shader;
  };
  Play(profile, [&](Game& game) {
    OpenArmoury(game);
    game.Tap("Gear");
    game.Wait(0.5f);
    EXPECT_EQ(bodyShader(), Shader::Find(DisplaySwitches::kDetailedShader));
    // Each says what it changes: light and shade on the figure, and on the gear it wears.
    EXPECT_TRUE(game.CanTap("Shaded gear"));
    game.Tap("Shaded figure");
    EXPECT_EQ(bodyShader(), Shader::Find(DisplaySwitches::kPlainShader));
    EXPECT_FALSE(DisplaySwitches::get_DetailedFigures());
    game.Screenshot("armoury_plain_figure");
    // They belong with the gear.
    game.Tap("Weapons");
    game.Wait(0.5f);
    EXPECT_FALSE(game.CanTap("DetailedFigure"));
  });
  Play(profile, [&](Game& game) {
    OpenArmoury(game);
    EXPECT_FALSE(DisplaySwitches::get_DetailedFigures());
    EXPECT_TRUE(DisplaySwitches::get_DetailedGear());
    EXPECT_EQ(bodyShader(), Shader::Find(DisplaySwitches::kPlainShader));
  });
}

}  // namespace
}  // namespace quenzo

namespace quenzo {
namespace {

TEST_F(ArmouryJourney, AChosenPetShowsItselfOffBesideTheFigureAndIdlesAgain) {
  const TestProfile keeper = profile.Prepared([] {
    const Ref<DefinitionCollection> pets = DefinitionCollection::get_Instance();
    pets->AddPet("puppy");
    pets->SetSelection(pets->FindPetById("puppy")->id);
  });
  Play(keeper, [](Game& game) {
    OpenArmoury(game);
    // The tab opens on the eggs; the pets are the cell beside them.
    game.Tap("Pets");
    EXPECT_EQ(Hub().get_Choice()->get_Category(), ItemCategory::kEgg);
    game.Tap("PetsRow/Pet");
    game.Wait(0.2f);
    const Ref<GameObject> pet = Hub().get_Preview()->get_PetObject();
    ASSERT_TRUE(pet);
    EXPECT_EQ(Hub().get_Choice()->get_Current().category, ItemCategory::kPet);
    EXPECT_TRUE(pet->GetComponentInChildren<Animation>()->IsPlaying("Attack"));
    game.Wait(1.5f);
    EXPECT_FALSE(Hub().get_Preview()->get_PetObject()->GetComponentInChildren<Animation>()->IsPlaying("Attack"));
  });
}

// However wide its wings, a pet beside the figure stands within the figure's panel, as it shows itself off and as it
// idles, on a wide screen and on a 4:3 one.
TEST_F(ArmouryJourney, APetBesideTheFigureStaysWithinTheFiguresPanel) {
  const std::vector<std::string> families = {"puppy", "bee", "parrot", "owl"};
  for (const auto [width, height] : {std::pair(1280, 720), std::pair(1024, 768)}) {
    TestProfile keeper = TrainedProfile().WithCoins(5000).StartingIn("Blank");
    keeper.WithScreen(width, height).Prepared([families] {
      const Ref<DefinitionCollection> pets = DefinitionCollection::get_Instance();
      for (const std::string& family : families)
        pets->AddPet(family);
      pets->SetSelection(pets->FindPetById(families.front())->id);
    });
    Play(keeper, [&](Game& game) {
      OpenArmoury(game);
      game.Tap("Pets");
      game.Tap("PetsRow/Pet");
      for (const std::string& family : families) {
        const auto entries = Hub().get_CardGrid()->FilledCards();
        const auto cell = std::ranges::find_if(entries, [&](const Ref<ItemListCell>& entry) {
          return DefinitionCollection::FamilyOfEntry(entry->get_Item().tag) == family;
        });
        ASSERT_NE(cell, entries.end()) << family;
        game.Tap((*cell)->gameObject()->name());
        if (game.CanTap("Equip")) game.Tap("Equip");
        game.WaitUntil(family, [&] {
          const Ref<GameObject> pet = Hub().get_Preview()->get_PetObject();
          return pet && Text::Contains(Text::ToLower(pet->name()), family);
        });
        const Rect panel = PixelsOf(game, "Stage");
        ASSERT_GT(panel.width, 0);
        // Through the show-off and a few beats of the wings after it.
        Rect widest;
        for (int frame = 0; frame < 90; ++frame, game.Step()) {
          const Rect pet = FigureRect(game, Hub().get_Preview()->get_PetObject()->transform(), UICamera::mainCamera());
          ASSERT_GT(pet.width, 0) << family;
          widest = widest.width > 0
                       ? Rect::MinMaxRect(std::min(widest.xMin(), pet.xMin()), std::min(widest.yMin(), pet.yMin()),
                                          std::max(widest.xMax(), pet.xMax()), std::max(widest.yMax(), pet.yMax()))
                       : pet;
        }
        game.Screenshot(fmt::format("armoury_pet_{}_{}x{}", family, width, height));
        EXPECT_GE(widest.xMin(), panel.xMin()) << family << " at " << width << "x" << height;
        EXPECT_LE(widest.xMax(), panel.xMax()) << family << " at " << width << "x" << height << ": reaches x "
                                               << widest.xMax() << ", the panel ends at " << panel.xMax();
        EXPECT_GE(widest.yMin(), panel.yMin()) << family << " at " << width << "x" << height;
        EXPECT_LE(widest.yMax(), panel.yMax()) << family << " at " << width << "x" << height;
      }
    });
  }
}

}  // namespace
}  // namespace quenzo

namespace quenzo {
namespace {

TEST_F(ArmouryJourney, AShortBalanceOpensTheShopOverTheArmouryWhichComesBackAfter) {
  Play(TrainedProfile().WithCoins(5), [](Game& game) {
    OpenArmoury(game);
    game.Tap("Gear");
    const HubSelection item = TapCardOnSale(game);
    game.Tap("Buy");
    game.Wait(0.5f);
    const Ref<CurrencyShop> shop = CurrencyShop::get_Instance();
    ASSERT_TRUE(shop);
    EXPECT_TRUE(shop->IsWindowOpen());
    EXPECT_FALSE(ArmouryVisibility::IsLobbyShown());
    // It is coins that are short, so the shop shows its coin packs, not its gems.
    const auto listAlpha = [&](std::string_view list) { return game.Find(list)->GetComponent<UIWidget>()->alpha(); };
    EXPECT_EQ(listAlpha("CoinList"), 1.f);
    EXPECT_EQ(listAlpha("GemList"), 0.f);
    EXPECT_TRUE(game.Sees("more coins for that")) << "the bank opens without a word of why";
    // Behind the bank the menu is not drawn, as if the player had left the armoury: only the shop's backdrop is.
    const Ref<GameObject> menuCamera = game.Find("MenuScreen/Camera");
    ASSERT_TRUE(menuCamera);
    EXPECT_FALSE(menuCamera->GetComponent<Camera>()->enabled()) << "the menu is drawn behind the bank";
    game.LookAtScreen("armoury_short_balance_shop");
    game.Back();
    game.Wait(0.5f);
    EXPECT_FALSE(shop->IsWindowOpen());
    EXPECT_TRUE(ArmouryVisibility::IsLobbyShown());
    EXPECT_EQ(Hub().get_Choice()->get_Current(), item);
    EXPECT_TRUE(game.CanTap("Buy"));
    EXPECT_EQ(game.Coins(), 5);
  });
}

}  // namespace
}  // namespace quenzo

namespace quenzo {
namespace {

// A gadget asked for by another screen opens on the highest level of its chain that the player owns.
TEST_F(ArmouryJourney, AGadgetAskedForOpensOnItsHighestOwnedLevel) {
  Play(profile, [](Game& game) {
    game.WaitUntil("the armoury", [] { return LobbyHub::Instance && ItemManager::sharedManager; });
    const auto chain = std::ranges::find_if(UpgradeCatalogue::get_Chains(), [](const auto& c) {
      return c.size() >= 3 && UpgradeCatalogue::HighestOwnedLevel(c.front()).empty();
    });
    ASSERT_NE(chain, UpgradeCatalogue::get_Chains().end());
    UpgradeCatalogue::GrantUpTo(chain->front());
    const int gadgets = ItemRegistry::GetCategory(chain->front());
    Hub().get_Choice()->set_Pending({chain->at(2), gadgets});
    OpenArmoury(game);
    EXPECT_EQ(Hub().get_Choice()->get_Category(), gadgets);
    EXPECT_EQ(Hub().get_Choice()->get_Current().tag, chain->front());
  });
}

// A weapon under a personal discount says on its panel how long the sale lasts, and the time counts down.
TEST_F(ArmouryJourney, APersonalDiscountShowsItsTimeLeftCountingDown) {
  Play(profile, [](Game& game) {
    game.WaitUntil("the armoury", [] { return LobbyHub::Instance && ItemManager::sharedManager; });
    PersonalDiscounts::Instance->ComputeDiscount("copper_carbine");
    OpenArmoury(game);
    game.Tap("Copper Carbine");
    game.Wait(0.2f);
    const Ref<GameObject> timer = game.Find("Info/Trial/Timer");
    ASSERT_TRUE(timer);
    ASSERT_TRUE(timer->activeInHierarchy());
    const std::string before = timer->GetComponent<UILabel>()->text();
    EXPECT_TRUE(game.Sees(before));
    EXPECT_NE(before.find("Sale ends in"), std::string::npos) << before;
    game.Screenshot("armoury_sale_time_left");
    game.Wait(2.5f);
    EXPECT_NE(timer->GetComponent<UILabel>()->text(), before);
    game.Tap("Hornet");
    game.Wait(0.2f);
    EXPECT_FALSE(timer->activeInHierarchy()) << "no sale on the next weapon";
  });
}

// The shop that a short balance opens from the window of upgrades gives back the armoury itself: the window is gone,
// and the back key then leaves the armoury as usual.
// Three eggs on a short balance open the shop in the armoury's place, as any purchase does; the back key closes the
// shop and brings the armoury back at its eggs, and the armoury's close asked for while the shop shows closes the
// shop first and then the armoury.
TEST_F(ArmouryJourney, AShortBalanceForEggsOpensTheShopInTheArmourysPlace) {
  Play(TrainedProfile().WithGems(5), [](Game& game) {
    game.WaitUntil("the menu", [&] { return game.CanTap("Eggs"); });
    game.Tap("Eggs");
    game.Tap("Three eggs");
    game.Wait(0.5f);
    const Ref<CurrencyShop> shop = CurrencyShop::get_Instance();
    ASSERT_TRUE(shop);
    EXPECT_TRUE(shop->IsWindowOpen());
    EXPECT_FALSE(ArmouryVisibility::IsLobbyShown()) << "the armoury hides the shop";
    EXPECT_FALSE(game.CanTap("Screen/Close"));
    game.LookAtScreen("armoury_eggs_short_balance_shop");
    game.Back();
    game.WaitUntil("the armoury again", [] { return ArmouryVisibility::IsLobbyShown(); }, 3);
    EXPECT_FALSE(shop->IsWindowOpen());
    EXPECT_EQ(Hub().get_Choice()->get_Category(), ItemCategory::kEgg);
    EXPECT_TRUE(game.CanTap("Three eggs"));

    game.Tap("Three eggs");
    game.Wait(0.5f);
    ASSERT_TRUE(shop->IsWindowOpen());
    // As the back arrow's handler is called.
    Hub().get_Closing()->RequestClose();
    game.WaitUntil(
        "the shop and the armoury to close",
        [&] { return !shop->IsWindowOpen() && !ArmouryVisibility::IsLobbyShown() && game.CanTap("Campaign"); }, 5);
  });
}

TEST_F(ArmouryJourney, AShortBalanceInTheUpgradesWindowComesBackToTheArmouryAlone) {
  Play(TrainedProfile().WithCoins(5), [](Game& game) {
    OpenUpgradesOfCopperCarbine(game);
    game.Tap("Screen/Window/Body/Info/Buy");
    game.Wait(0.5f);
    const Ref<CurrencyShop> shop = CurrencyShop::get_Instance();
    ASSERT_TRUE(shop);
    ASSERT_TRUE(shop->IsWindowOpen());
    game.Back();
    game.Wait(0.5f);
    EXPECT_FALSE(shop->IsWindowOpen());
    EXPECT_TRUE(ArmouryVisibility::IsLobbyShown());
    EXPECT_FALSE(ItemInfoWindow::Instance);
    EXPECT_EQ(game.Coins(), 5);
    game.Back();
    game.Wait(0.5f);
    EXPECT_FALSE(ArmouryVisibility::IsLobbyShown());
  });
}

}  // namespace
}  // namespace quenzo
