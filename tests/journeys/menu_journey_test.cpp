#include <fmt/ranges.h>

#include <algorithm>
#include <set>
#include <tuple>

#include "engine/device/application.h"
#include "engine/device/player_prefs.h"
#include "engine/net/rooms/realtime_network.h"
#include "engine/render/camera.h"
#include "engine/render/display.h"
#include "engine/render/image.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/texture_2d.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/game_time.h"
#include "engine/scene/resources.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_widget.h"
#include "game/core/definitions/coins_key.h"
#include "game/core/definitions/gems_key.h"
#include "game/core/definitions/progress_keys.h"
#include "game/core/util/common_utils.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/offers/item_offer_entry.h"
#include "game/items/registry/item_id_table.h"
#include "game/items/registry/item_price.h"
#include "game/items/registry/item_registry.h"
#include "game/items/weapons/arsenal.h"
#include "game/items/weapons/item_model_data.h"
#include "game/items/wear/item_category.h"
#include "game/match/setup/resource_preloader.h"
#include "game/match/state/match_type.h"
#include "game/menus/armoury/armoury_choice.h"
#include "game/menus/armoury/armoury_visibility.h"
#include "game/menus/armoury/item_card_grid.h"
#include "game/menus/armoury/item_list_cell.h"
#include "game/menus/armoury/item_prices.h"
#include "game/menus/armoury/lobby_hub.h"
#include "game/menus/armoury/nickname_prompt.h"
#include "game/menus/armoury/worn_items.h"
#include "game/menus/main/lobby_scene_object.h"
#include "game/menus/main/main_menu_controller.h"
#include "game/menus/main/main_menu_side_buttons.h"
#include "game/menus/main/menu_badges.h"
#include "game/menus/main/menu_leaderboards_opening.h"
#include "game/menus/main/menu_promotions.h"
#include "game/menus/main/profile_tap_target.h"
#include "game/menus/popups/picture_panel.h"
#include "game/menus/popups/promo_banner.h"
#include "game/menus/settings/rating_dialog.h"
#include "game/menus/settings/rating_prompt_state.h"
#include "game/menus/shop/currency_shop.h"
#include "game/menus/shop/currency_shop_buttons.h"
#include "game/menus/shop/currency_shop_view.h"
#include "game/menus/shop/store_manager.h"
#include "game/online/config/remote_config.h"
#include "game/online/friends/friends_window.h"
#include "game/online/profile/profile_window.h"
#include "game/online/services/link_offer_poller.h"
#include "game/progression/appearance/character_preview.h"
#include "game/progression/levels/experience_view.h"
#include "game/progression/premium/premium_account.h"
#include "game/progression/premium/premium_window.h"
#include "game/services/ads/promo_counters.h"
#include "game/services/social/social_network_manager.h"
#include "game/startup/training_state.h"
#include "game/storage/storage.h"
#include "support/journey.h"
#include "support/layout.h"
#include "support/matches.h"

namespace quenzo {
namespace {

class MenuJourney : public Journey {
 protected:
  const TestProfile profile = TrainedProfile().WithCoins(40).WithGems(12);
};

void AwaitMenu(Game& game) {
  game.WaitForScene("MainMenu");
  game.WaitUntil("the menu", [] { return MainMenuController::instance && !MainMenuController::startupBusy; });
  game.Wait(0.5f);
}

// Opens a window of the menu, and comes back from it with the back key to a menu that still answers.
void OpenAndGoBack(Game& game, std::string_view button, std::string_view sign, const std::string& shot) {
  game.Tap(button);
  game.WaitToSee(sign, 5);
  game.Screenshot(shot);
  game.Back();
  game.WaitUntil("the central page",
                 [] { return MainMenuController::instance->get_CentralPanel()->activeInHierarchy(); });
  EXPECT_TRUE(game.CanTap("Settings")) << button;
}

std::vector<Ref<CurrencyShopPackButton>> PacksOf(const char* currencyKey) {
  std::vector<Ref<CurrencyShopPackButton>> packs;
  for (const auto& button : CurrencyShop::get_Instance()->get_View()->get_PackButtons()) {
    if (button->get_BoundPack() && button->get_BoundPack()->currencyKey == currencyKey) packs.push_back(button);
  }
  return packs;
}

// The amount of the pack that the list shows first, at its top left.
int TopLeftPackAmountOf(const char* currencyKey) {
  const auto packs = PacksOf(currencyKey);
  const auto first = std::ranges::min_element(packs, {}, [](const auto& b) {
    const Vector3 place = b->transform()->localPosition();
    return std::pair(-place.y, place.x);
  });
  return first == packs.end() ? -1 : (*first)->get_BoundPack()->amount;
}

// The menu's level bar stands at the top left over every window: the touch controls' hint and back button and the
// titles of the quests and the leaderboards keep clear of it, on a wide screen and on a 4:3 one.
TEST_F(MenuJourney, TheLevelBarCoversNoWindowsTitle) {
  for (const auto& [width, height, name] : {std::tuple{1280, 720, "16x9"}, std::tuple{1024, 768, "4x3"}}) {
    Play(TestProfile(profile).WithScreen(width, height), [name](Game& game) {
      AwaitMenu(game);
      const auto clear = [&game, name](const std::string& path) {
        const std::vector<std::string> overlaps = Overlapping(game, {"LevelBar", path});
        EXPECT_TRUE(overlaps.empty()) << name << ": " << fmt::format("{}", fmt::join(overlaps, ", "));
      };
      game.Tap("Settings");
      game.Tap("Touch controls");
      game.WaitToSee("Save", 5);
      game.Wait(0.5f);
      clear("ControlsPage/ControlsHint");
      clear("ControlsPage/ControlsBack");
      game.Screenshot(std::string("level_bar_controls_") + name);
      game.Back();
      game.WaitToSee("Touch controls", 5);
      // The windows' title icons, at the top left of each.
      for (const auto& [button, sign, icon] : {std::tuple{"Quests", "Achievements", "quest_window"},
                                               std::tuple{"Leaders", "Clans", "leaderboards_window"}}) {
        game.Back();
        game.WaitUntil("the central page",
                       [] { return MainMenuController::instance->get_CentralPanel()->activeInHierarchy(); });
        game.Tap(button);
        game.WaitToSee(sign, 5);
        game.Wait(0.5f);
        clear(std::string(icon) + "/Window/Header/TitleIcon");
        game.Screenshot(fmt::format("level_bar_{}_{}", button, name));
      }
    });
  }
}

TEST_F(MenuJourney, EveryWindowOfTheMenuOpensAndTheBackKeyReturnsToAMenuThatAnswers) {
  Play(profile, [](Game& game) {
    AwaitMenu(game);
    game.Screenshot("menu_home");
    OpenAndGoBack(game, "Settings", "Touch controls", "menu_settings");
    OpenAndGoBack(game, "Records", "Best arena run", "menu_records");
    OpenAndGoBack(game, "News", "News", "menu_news");
    OpenAndGoBack(game, "More", "Links open in your browser.", "menu_side_panel");
    OpenAndGoBack(game, "Quests", "Achievements", "menu_quests");

    // The touch controls' page lies under the settings page: back leads there first.
    game.Tap("Settings");
    game.Tap("Touch controls");
    game.WaitToSee("Save", 5);
    game.Screenshot("menu_controls");
    game.Back();
    game.WaitToSee("Touch controls", 5);
    game.Back();
    game.WaitUntil("the central page",
                   [] { return MainMenuController::instance->get_CentralPanel()->activeInHierarchy(); });

    game.Tap("Armoury");
    game.WaitUntil("the armoury", [] { return ArmouryVisibility::IsLobbyShown(); }, 5);
    game.Wait(0.5f);
    game.Screenshot("menu_armoury");
    game.Back();
    game.WaitUntil("the armoury to close", [] { return !ArmouryVisibility::IsLobbyShown(); }, 5);
    game.Wait(0.5f);
    EXPECT_TRUE(game.CanTap("Settings"));
  });
}

// A tap on the player's own figure on the stage opens the profile.
TEST_F(MenuJourney, TheBalancesShowCoinsAndGemsAndFollowAGrant) {
  Play(profile, [](Game& game) {
    AwaitMenu(game);
    game.Screenshot("menu_balances");
    EXPECT_EQ(game.TextOf("Balances/Coins/Label"), "40");
    EXPECT_EQ(game.TextOf("Balances/Gems/Label"), "12");

    CurrencyShop::AddGems(5);
    CurrencyShop::AddCoins(3);
    game.Wait(1.5f);
    EXPECT_EQ(game.TextOf("Balances/Gems/Label"), "17");
    EXPECT_EQ(game.TextOf("Balances/Coins/Label"), "43");
  });
}

// The bank, drawn over the menu's balances, shows them in its own header, and they follow what a pack brings.
TEST_F(MenuJourney, TheBankShowsTheBalancesAndFollowsAPurchase) {
  Play(TrainedProfile().WithCoins(1234).WithGems(567), [](Game& game) {
    AwaitMenu(game);
    game.Tap("Balances/Shop");
    game.WaitToSee("Test store: nothing is charged", 5);
    game.Wait(0.5f);
    EXPECT_TRUE(game.Sees("1234")) << "the bank hides how many coins the player has";
    EXPECT_TRUE(game.Sees("567")) << "the bank hides how many gems the player has";
    game.LookAtScreen("bank_with_balances");
    game.Tap("Gems");
    game.Tap("$0.99");
    game.WaitToSee("charges nothing", 5);
    game.Tap("Buy");
    game.WaitUntil("the gems", [&] { return game.Gems() == 567 + 9; }, 5);
    game.Wait(1);
    EXPECT_TRUE(game.Sees("576")) << "the bank's balance did not follow the purchase";
  });
}

// New items from the server are counted on the menu's Armoury button while they wait, and the badge goes once there
// are none; a paused game counts too.
TEST_F(MenuJourney, TheArmourysButtonCountsItsNewItems) {
  Play(profile, [](Game& game) {
    game.FailOnLayoutFaults(true);
    AwaitMenu(game);
    EXPECT_FALSE(game.Find("Armoury/NewItems")) << "no new items, no badge";
    ASSERT_TRUE(LobbyHub::Instance && RemoteConfig::Instance);
    const std::vector<HubSelection> primaries = ArmouryChoice::ItemsOf(ItemCategory::kPrimary);
    ASSERT_GE(primaries.size(), 3u);
    RemoteConfig::Instance->SetNewItems({primaries[0].tag, primaries[1].tag, primaries[2].tag, "no_such_item"});
    RemoteConfig::NewItemsChanged.Raise();
    game.Wait(0.6f);
    EXPECT_EQ(game.TextOf("Armoury/NewItems"), "3");
    EXPECT_TRUE(game.CanTap("Armoury")) << "the badge leaves the button to be tapped";
    game.LookAtScreen("the armoury's new items on the menu");

    Time::set_timeScale(0);
    RemoteConfig::Instance->SetNewItems({primaries[0].tag});
    game.Wait(0.6f);
    EXPECT_EQ(game.TextOf("Armoury/NewItems"), "1");
    Time::set_timeScale(1);
    RemoteConfig::Instance->SetNewItems({});
    game.Wait(0.6f);
    EXPECT_FALSE(game.Find("Armoury/NewItems"));
  });
}

// The records window shows its two lines clear of the Records button, which stands lit in its place in the dock over
// the dimmer while the window is open, closes it when tapped there, and is back among the dock's buttons once it
// closes; the back key closes it too.
TEST_F(MenuJourney, TheRecordsWindowLeavesItsButtonInTheDock) {
  Play(profile, [](Game& game) {
    AwaitMenu(game);
    const auto dockBox = ScreenBoxOf(game, "Dock/Stats");
    ASSERT_TRUE(dockBox);
    game.Tap("Dock/Stats");
    game.WaitToSee("Best arena run", 5);
    game.Wait(0.5f);
    const std::vector<std::string> overlaps = Overlapping(game, {"StatsWindow", "Stats"});
    EXPECT_TRUE(overlaps.empty()) << fmt::format("{}", fmt::join(overlaps, ", "));
    const auto shownBox = ScreenBoxOf(game, "Stats");
    ASSERT_TRUE(shownBox);
    EXPECT_NEAR(shownBox->center.x, dockBox->center.x, 1);
    EXPECT_NEAR(shownBox->center.y, dockBox->center.y, 1);
    // It stands over the dimmer, drawn as brightly as before, and takes the tap itself.
    EXPECT_TRUE(game.CanTap("Stats")) << game.WhyNotTappable("Stats");
    game.LookAtScreen("records");
    game.Screenshot("menu_records");
    game.Tap("Stats");
    game.WaitUntil("the central page",
                   [] { return MainMenuController::instance->get_CentralPanel()->activeInHierarchy(); });
    game.Wait(0.5f);
    EXPECT_TRUE(game.CanTap("Dock/Stats"));
    EXPECT_FALSE(game.Sees("Best arena run"));
    game.Tap("Dock/Stats");
    game.WaitToSee("Best arena run", 5);
    game.Back();
    game.WaitUntil("the central page",
                   [] { return MainMenuController::instance->get_CentralPanel()->activeInHierarchy(); });
    game.Wait(0.5f);
    EXPECT_TRUE(game.CanTap("Dock/Stats"));
  });
}

// With no egg ready, the menu's Eggs button opens the armoury on its eggs page, which says where eggs come from.
TEST_F(MenuJourney, TheEggsButtonWithNoEggReadyOpensTheEggsPage) {
  Play(profile, [](Game& game) {
    AwaitMenu(game);
    game.Tap("Central/Eggs");
    game.WaitUntil("the armoury", [] { return ArmouryVisibility::IsLobbyShown(); }, 5);
    game.Wait(0.3f);
    EXPECT_EQ(LobbyHub::Instance->get_Choice()->get_Category(), ItemCategory::kEgg);
    EXPECT_TRUE(game.Sees("No eggs yet"));
    EXPECT_FALSE(game.CanTap("Info/Upgrade"));
    EXPECT_FALSE(game.CanTap("Info/Buy"));
    game.Screenshot("menu_eggs_none_ready");
  });
}

// The profile's window, its close button and its league plate stay inside the screen, from a 4:3 screen on.
TEST_F(MenuJourney, TheProfileWindowFitsTheScreen) {
  for (const auto [width, height] : {std::pair{1024, 768}, std::pair{1280, 720}}) {
    Play(TestProfile(profile).WithScreen(width, height), [=](Game& game) {
      AwaitMenu(game);
      game.Tap("Dock/Profile");
      game.WaitUntil(
          "the profile", [] { return ProfileWindow::get_Instance() && ProfileWindow::get_Instance()->get_IsOpen(); },
          5);
      game.Wait(0.5f);
      game.Screenshot(fmt::format("menu_profile_{}x{}", width, height));
      const std::vector<std::string> outside =
          Outside(game, "ProfileScreen/Root", {"Fit/Window", "Fit/Window/Close", "Main/League"});
      EXPECT_TRUE(outside.empty()) << width << "x" << height << ": " << fmt::format("{}", fmt::join(outside, ", "));
    });
  }
}

// The buttons down the menu's left side each name themselves on one line, in letters of a readable size, on the
// narrowest screen and a wide one.
TEST_F(MenuJourney, TheSideButtonsCaptionsStandOnOneLine) {
  for (const auto [width, height] : {std::pair{1024, 768}, std::pair{1280, 720}}) {
    Play(TestProfile(profile).WithScreen(width, height), [=](Game& game) {
      AwaitMenu(game);
      for (const char* button : {"Central/Eggs/Label", "Central/RewardBox/Label"}) {
        const Ref<GameObject> caption = game.Find(button);
        ASSERT_TRUE(caption) << button;
        const float printed = caption->GetComponent<UILabel>()->printedSize().y;
        // One line of the button style's 30 units at most, shrunk no further than 24.
        EXPECT_GE(printed, 24.f) << button << " at " << width << "x" << height;
        EXPECT_LE(printed, 31.f) << button << " at " << width << "x" << height;
      }
    });
  }
}

// The top of the menu, from the narrowest screen to the widest: the title, the balances, the premium button (offered
// from the third level) and the level bar each keep to their own place.
TEST_F(MenuJourney, TheTopRowKeepsApartOnEveryScreen) {
  for (const auto [width, height] : {std::pair{1024, 768}, std::pair{1280, 720}, std::pair{1920, 1080}}) {
    Play(TestProfile(profile).WithLevel(3).WithScreen(width, height), [=](Game& game) {
      AwaitMenu(game);
      game.WaitUntil("the premium button", [&] { return game.CanTap("Premium"); }, 5);
      game.Screenshot(fmt::format("menu_top_{}x{}", width, height));
      const std::vector<std::string> overlaps =
          Overlapping(game, {"Central/Title", "Balances/Coins", "Balances/Gems", "Central/Premium", "LevelBar"});
      EXPECT_TRUE(overlaps.empty()) << width << "x" << height << ": " << fmt::format("{}", fmt::join(overlaps, ", "));
    });
  }
}

TEST_F(MenuJourney, ATapOnTheFigureOpensTheProfile) {
  Play(profile, [](Game& game) {
    AwaitMenu(game);
    const Ref<ProfileTapTarget> figure = FindObjectOfType<ProfileTapTarget>();
    ASSERT_TRUE(figure);
    const Vector3 chest = figure->transform()->TransformPoint({0, 1.3f, 0});
    const Vector3 point = Camera::main()->WorldToScreenPoint(chest);
    game.TapAt({point.x, point.y});
    game.WaitUntil(
        "the profile", [] { return ProfileWindow::get_Instance() && ProfileWindow::get_Instance()->get_IsOpen(); }, 5);
    game.Screenshot("menu_profile_from_figure");
    game.Back();
    game.WaitUntil(
        "the central page", [] { return MainMenuController::instance->get_CentralPanel()->activeInHierarchy(); }, 5);
  });
}

// Where the head's own box stands on the screen: its mesh's corners, as the menu's camera sees them.
Rect ScreenRectOfHead(const Ref<Transform>& head) {
  float left = 1e9f, bottom = 1e9f, right = -1e9f, top = -1e9f;
  for (const Ref<MeshFilter>& part : head->gameObject()->GetComponentsInChildren<MeshFilter>()) {
    if (!part->sharedMesh) continue;
    const Bounds box = part->sharedMesh->bounds();
    for (const float x : {-1.f, 1.f}) {
      for (const float y : {-1.f, 1.f}) {
        for (const float z : {-1.f, 1.f}) {
          const Vector3 corner = part->transform()->TransformPoint(box.center + Vector3::Scale(box.extents, {x, y, z}));
          const Vector3 seen = Camera::main()->WorldToScreenPoint(corner);
          left = std::min(left, seen.x), right = std::max(right, seen.x);
          bottom = std::min(bottom, seen.y), top = std::max(top, seen.y);
        }
      }
    }
  }
  return Rect::MinMaxRect(left, bottom, right, top);
}

// How high up the figure's head its weapon hides it, as the camera sees it: from 0 where it stays below the head or
// beside it to 1 where it reaches the top of the head. A row of the head's box on the screen counts where the weapon
// hides a few pixels of it: those that change when the weapon is taken out of the hands.
float HeightOfTheHeadHidden(const Ref<CharacterPreview>& figure, const Ref<Transform>& head) {
  const Ref<GameObject> weapon = figure->get_WeaponInstance()->GetComponent<ItemModelData>()->tintPart;
  const Rect whole = ScreenRectOfHead(head);
  const Image held = Display::Capture();
  weapon->SetActive(false);
  const Image bare = Display::Capture();
  weapon->SetActive(true);
  constexpr int kFewPixels = 3;
  float reached = 0;
  for (int y = static_cast<int>(whole.yMin()); y < static_cast<int>(whole.yMax()); ++y) {
    int hidden = 0;
    for (int x = static_cast<int>(whole.xMin()); x < static_cast<int>(whole.xMax()); ++x) {
      if (!held.Contains(x, y)) continue;
      const Color32 a = held.At(x, y), b = bare.At(x, y);
      if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 30) ++hidden;
    }
    if (hidden >= kFewPixels) reached = (static_cast<float>(y) - whole.yMin()) / whole.height;
  }
  return reached;
}

// The figure beside the menu holds one of the carried weapons, chosen at random each time the menu opens: whichever
// it is, the weapons carried from the start and one of every class and shape, it holds it clear of its face, below
// its eyes or beside its head, through its idle.
TEST_F(MenuJourney, TheFigureHoldsEveryKindOfWeaponClearOfItsFace) {
  Play(profile, [](Game& game) {
    AwaitMenu(game);
    game.WaitUntil("every weapon", [] { return !ItemManager::sharedManager->get_WeaponsLeftUnread(); }, 5);
    const Ref<LobbySceneObject> stage = LobbySceneObject::Instance;
    ASSERT_TRUE(stage && stage->get_Preview());
    const Ref<CharacterPreview> figure = stage->get_Preview();
    const Ref<Transform> head = CommonUtils::FindChildByName(figure->get_BodyObject(), "head", true)->transform();
    const std::vector<std::string> carried = WornItems::GetWeaponSlotTags();
    std::set<std::string> kinds;
    for (const WeaponDesign& weapon : Arsenal::Weapons()) {
      const std::string look = weapon.recipe["look"].Text();
      const bool newKind = kinds.insert(weapon.recipe["class"].Text() + " " + look.substr(0, look.find(' '))).second;
      if (!newKind && std::ranges::count(carried, weapon.tag) == 0) continue;
      // As the menu gives it the weapon it has chosen.
      figure->SetWeapon(weapon.tag);
      ASSERT_TRUE(figure->get_WeaponInstance()) << weapon.tag;
      float highest = 0;
      // The arms rise and fall once in 2.6 s.
      for (int beat = 0; beat < 2; ++beat) {
        game.Wait(0.65f);
        highest = std::max(highest, HeightOfTheHeadHidden(figure, head));
      }
      if (weapon.tag == "cadet_knife") game.Screenshot("menu_figure_with_the_knife");
      // The eyes are at half the head's height: a gun held across the chest reaches no higher than the cheek.
      EXPECT_LT(highest, 0.5f) << "the " << weapon.tag << " hides the figure's face up to " << highest * 100
                               << "% of its head's height";
    }
    EXPECT_GT(kinds.size(), 60u);
  });
}

// Start-up reads only the weapons that the player carries: the menu answers while the rest are read behind it, its
// strip says that it is looking for offers meanwhile, and the offers come within two seconds at 30 frames a second.
TEST_F(MenuJourney, TheOffersComeSoonAfterAMenuThatAnswersBeforeEveryWeaponIsRead) {
  Play(profile, [](Game& game) {
    game.WaitForScene("MainMenu");
    game.WaitUntil("the menu", [] { return MainMenuController::instance && !MainMenuController::startupBusy; });
    EXPECT_TRUE(ItemManager::sharedManager->get_WeaponsLeftUnread());
    EXPECT_TRUE(game.Sees("Looking for offers"));
    // The rest are read a few milliseconds of processor time a frame, so under the sanitizers, which make that work
    // many times slower, they take many times the frames.
    const float bound = kSanitizerSlowdown > 1 ? 40.0f : 2.0f;
    game.WaitUntil("every weapon", [] { return !ItemManager::sharedManager->get_WeaponsLeftUnread(); }, bound);
    game.WaitUntil("the offers", [&] { return game.CanTap("Offer00/Card"); }, 0.5f);
    EXPECT_FALSE(game.Sees("Looking for offers"));
    game.LookAtScreen("offers_read_behind_the_menu");
  });
}

// What every match keeps loaded is not read before the menu answers but behind it, a few milliseconds a frame, into
// the same store that a match reads from.
TEST_F(MenuJourney, ThePrefabsOfEveryMatchAreReadBehindAMenuThatAnswers) {
  Play(profile, [](Game& game) {
    game.WaitForScene("MainMenu");
    game.WaitUntil("the menu", [] { return MainMenuController::instance && !MainMenuController::startupBusy; });
    const ResourcePreloader* preloader = ResourcePreloader::get_Instance();
    ASSERT_NE(preloader, nullptr);
    EXPECT_FALSE(preloader->get_IsLoaded());
    const float bound = kSanitizerSlowdown > 1 ? 40.0f : 2.0f;
    game.WaitUntil("the matches' prefabs", [&] { return preloader->get_IsLoaded(); }, bound);
    const std::vector<Ref<GameObject>>& prefabs = preloader->get_Prefabs();
    ASSERT_GT(prefabs.size(), 1u);
    std::vector<Ref<GameObject>> expected{Resources::Load<GameObject>(ResourcePreloader::kPlayerPrefab)};
    for (const char* folder : ResourcePreloader::kFolders) {
      std::ranges::copy(Resources::LoadAll<GameObject>(folder), std::back_inserter(expected));
    }
    EXPECT_EQ(prefabs, expected);
  });
}

// The menu's strip of offers shows featured and discounted items with their prices; a card tapped opens the armoury at
// its item, and the armoury's back arrow and the back key bring the menu back. On a narrower screen the strip is
// narrower and still reachable.
TEST_F(MenuJourney, ATappedOfferOpensTheArmouryAtItsItem) {
  for (const auto& [name, width, height] : {std::tuple{"16x9", 1280, 720}, std::tuple{"4x3", 1024, 768}}) {
    Play(TestProfile(profile).WithScreen(width, height), [name](Game& game) {
      AwaitMenu(game);
      // The offers wait for every weapon, read behind the menu a few milliseconds of processor time a frame: many
      // times the frames under the sanitizers.
      game.WaitUntil("the offers", [&] { return game.CanTap("Offer00/Card"); }, kSanitizerSlowdown > 1 ? 40.0f : 5.0f);
      game.Wait(0.5f);
      game.LookAtScreen(fmt::format("menu_offers_{}", name));
      for (const bool byKey : {false, true}) {
        const Ref<GameObject> card = game.Find("Offer00");
        ASSERT_TRUE(card);
        const std::string tag = card->GetComponent<ItemOfferEntry>()->tag;
        ASSERT_FALSE(tag.empty());
        EXPECT_TRUE(game.Find("Offer00/Card/Price")) << tag << " has no price on its card";
        game.Tap("Offer00/Card");
        game.WaitUntil(
            "the armoury at the offer's item",
            [&] {
              return ArmouryVisibility::IsLobbyShown() && LobbyHub::Instance->get_Choice()->get_Current().tag == tag;
            },
            5);
        EXPECT_EQ(LobbyHub::Instance->get_Choice()->get_Current().category, ItemRegistry::GetCategory(tag));
        if (byKey) {
          game.Back();
        } else {
          game.Tap("Screen/Close");
        }
        game.WaitUntil(
            "the menu again", [&] { return !ArmouryVisibility::IsLobbyShown() && game.CanTap("Offer00/Card"); }, 5);
      }
    });
  }
}

// While a timed offer runs, the menu's sale button stands clear of the play buttons and of the dock, on a wide screen
// and a narrow one, and a tap on it opens the shop.
TEST_F(MenuJourney, TheTimedOffersSaleButtonStandsClearOfThePlayButtons) {
  for (const auto& [name, width, height] : {std::tuple{"16x9", 1280, 720}, std::tuple{"4x3", 1024, 768}}) {
    Play(TestProfile(profile).WithScreen(width, height), [name](Game& game) {
      AwaitMenu(game);
      MainMenuController::instance->promotions->RefreshOfferButton(true);
      game.Wait(0.5f);
      ASSERT_TRUE(game.Find("Offer")->activeInHierarchy());
      game.LookAtScreen(fmt::format("menu_sale_button_{}", name));
      for (const char* other :
           {"Modes/Armoury", "Modes/Arena", "Modes/Campaign", "Dock/Settings", "Dock/Stats", "Central/Badges"}) {
        EXPECT_TRUE(Overlapping(game, {"Central/Offer", other}).empty()) << other;
        if (std::string_view(other) != "Central/Badges") EXPECT_TRUE(game.CanTap(other)) << game.WhyNotTappable(other);
      }
      game.Tap("Central/Offer");
      game.WaitUntil("the shop", [] { return CurrencyShop::get_Instance()->IsWindowOpen(); }, 5);
    });
  }
}

// Once the player's last premium period has ended, the idle menu shows the premium window, once; not while a window
// of the menu such as the profile is open, but within a second of its closing.
TEST_F(MenuJourney, AnEndedPremiumShowsItsWindowOnceTheMenuIsIdle) {
  Play(profile, [](Game& game) {
    AwaitMenu(game);
    Storage::SetInt(ProgressKeys::get_PremiumOfferEnabledKey(), 1, false);
    game.Tap("Profile");
    game.WaitUntil(
        "the profile", [] { return ProfileWindow::get_Instance() && ProfileWindow::get_Instance()->get_IsOpen(); }, 5);
    PremiumAccount::set_ExpiredNoticePending(true);
    game.Wait(3);
    EXPECT_TRUE(PremiumAccount::get_ExpiredNoticePending()) << "the profile is open";
    EXPECT_FALSE(PremiumWindow::get_Instance());
    game.Back();
    game.WaitUntil(
        "the central page", [] { return MainMenuController::instance->get_CentralPanel()->activeInHierarchy(); }, 5);
    game.WaitUntil("the premium window", [] { return static_cast<bool>(PremiumWindow::get_Instance()); }, 2);
    EXPECT_FALSE(PremiumAccount::get_ExpiredNoticePending());
    game.Screenshot("menu_premium_ended");
  });
}

// The level bar that the menu shows stays over the next scene unless that scene hides it: it must not cover what
// stands in the scene's top left corner.
void ExpectClearOfTheLevelBar(Game& game, const std::string& path) {
  const Ref<ExperienceView> view = FindObjectOfType<ExperienceView>();
  ASSERT_TRUE(view && view->barRoot);
  if (!view->barRoot->gameObject()->activeInHierarchy()) return;
  const Ref<Transform> space = view->barRoot->root();
  Bounds bar = view->barRoot->GetComponent<UIWidget>()->CalculateBounds(space);
  bar.extents.z = 1;
  const auto other = ScreenBoxOf(game, path, space);
  ASSERT_TRUE(other);
  EXPECT_FALSE(bar.Intersects(*other)) << game.Scene() << ": the level bar covers " << path;
}

// On a 4:3 screen the match screen's back button, title, mode buttons and the four buttons along the bottom each keep
// to their own place, and the level bar covers none of them.
TEST_F(MenuJourney, TheMatchScreenKeepsItsButtonsApartOnANarrowScreen) {
  Play(TestProfile(profile).WithScreen(1024, 768), [](Game& game) {
    AwaitMenu(game);
    game.Tap("Online");
    game.WaitForScene("Connect");
    game.Wait(1);
    game.Screenshot("connect_1024x768");
    const std::vector<std::string> overlaps =
        Overlapping(game, {"Header/Back", "Header/Title", "Modes/Buttons", "Modes/Lan", "Modes/Browse", "Modes/PlayMap",
                           "Modes/QuickPlay"});
    EXPECT_TRUE(overlaps.empty()) << fmt::format("{}", fmt::join(overlaps, ", "));
    ExpectClearOfTheLevelBar(game, "Header/Back");
    ExpectClearOfTheLevelBar(game, "Header/Title");
  });
}

TEST_F(MenuJourney, ThePlayButtonsLeadToTheirScenesAndBackHome) {
  Play(profile, [](Game& game) {
    AwaitMenu(game);
    game.Tap("Online");
    game.WaitForScene("Connect");
    EXPECT_TRUE(MatchType::Current().IsInternetMatch);
    game.Wait(1);
    game.Screenshot("menu_to_connect");
    ExpectClearOfTheLevelBar(game, "Header/Back");
    game.Tap("Back");
    AwaitMenu(game);

    game.Tap("Local network");
    game.WaitForScene("Connect");
    EXPECT_FALSE(MatchType::Current().IsInternetMatch);
    game.Tap("Back");
    AwaitMenu(game);

    game.Tap("Campaign");
    game.WaitForScene("ChooseBox");
    game.Wait(1);
    game.Screenshot("menu_to_campaign");
    ExpectClearOfTheLevelBar(game, "Choice/Back");
    game.Tap("Back");
    AwaitMenu(game);

    game.Tap("Arena");
    game.WaitUntil("an arena", [] { return MatchType::Current().InOfflineArena; }, 5);
    game.WaitUntil("the arena's map", [&] { return game.Scene().starts_with("Arena"); });
    game.Wait(1);
    game.Screenshot("menu_to_arena");
    // The arena's hearts stand where the bar would.
    const Ref<ExperienceView> view = FindObjectOfType<ExperienceView>();
    ASSERT_TRUE(view && view->barRoot);
    EXPECT_FALSE(view->barRoot->gameObject()->activeInHierarchy()) << "the level bar over the arena";
  });
}

// The leaderboards window locks the menu while it is laid out, and however its opening ends the lock goes: a second
// open of a window already up only locks and unlocks, and an opening stopped midway leaves the menu answering.
TEST_F(MenuJourney, TheLeaderboardsOpeningUnlocksTheMenuHoweverItEnds) {
  Play(profile, [](Game& game) {
    AwaitMenu(game);
    const Ref<MainMenuController> menu = MainMenuController::instance;
    menu->leaderboardsOpening->OpenLeaderboards();
    ASSERT_TRUE(menu->get_WindowOpening()) << "the window is laid out unseen first";
    menu->leaderboardsOpening->StopAllCoroutines();
    EXPECT_FALSE(menu->get_WindowOpening()) << "an opening stopped while it waits";
    EXPECT_TRUE(menu->get_CentralPanel()->activeInHierarchy());

    menu->leaderboardsOpening->OpenLeaderboards();
    EXPECT_FALSE(menu->get_WindowOpening()) << "the window was already up";
    EXPECT_TRUE(menu->get_CentralPanel()->activeInHierarchy());
    EXPECT_TRUE(game.CanTap("Settings"));
  });
}

// A tap on the promoted link opens the address it showed, though the refresh after the tap finds no offer from the
// server and clears the address; the link then hides for good.
TEST_F(MenuJourney, ThePromotedLinkOpensTheAddressItShowedAndThenHides) {
  Play(profile, [](Game& game) {
    AwaitMenu(game);
    const Ref<MainMenuController> menu = MainMenuController::instance;
    menu->promotions->RefreshPromoLink(LinkOffer("https://example.org/promoted", 0, 31));
    ASSERT_TRUE(MenuPromotions::promoLinkAvailable);
    std::vector<std::string> opened;
    const Subscription watch = Application::UrlOpened().Add([&](const std::string& url) { opened.push_back(url); });
    menu->promotions->OpenPromoLink();
    Application::UrlOpened().Remove(watch);
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/promoted"});
    EXPECT_FALSE(MenuPromotions::promoLinkAvailable);
  });
}

template <class T>
bool InBadgeRow() {
  const Ref<MenuBadgeCarousel> row = MenuBadgeCarousel::Instance;
  return row && std::ranges::any_of(row->get_AvailableBadges(),
                                    [](const Ref<MenuBadge>& badge) { return badge.As<T>() != nullptr; });
}

// The badge row holds only what is on offer now, and a tap on a badge goes where it says: the sticker packs while one
// is left to get, a featured item only once it is discounted (with its discount and today's price), the promoted link
// while there is one.
TEST_F(MenuJourney, TheBadgeRowShowsOnlyWhatIsOnOfferAndATapOpensIt) {
  Play(profile, [](Game& game) {
    AwaitMenu(game);
    ASSERT_TRUE(MenuBadgeCarousel::Instance);
    EXPECT_TRUE(InBadgeRow<RewardItemBadge>());
    EXPECT_EQ(InBadgeRow<SocialRewardBadge>(), FacebookManager::Instance->get_RewardOffered());
    EXPECT_FALSE(InBadgeRow<FeaturedItemBadge>()) << "nothing featured is discounted";
    EXPECT_FALSE(InBadgeRow<CurrencyShopBadge>()) << "no sale runs";
    EXPECT_FALSE(InBadgeRow<PromoLinkBadge>());
    game.Screenshot("menu_badge_stickers");
    game.Tap("Chat stickers");
    game.WaitToSee("A pack is yours for good once bought", 5);
    // A pack of 30 gems with 12 in hand opens the bank, which says what is lacking.
    game.Tap("Animals/Buy");
    game.Wait(0.5f);
    ASSERT_TRUE(CurrencyShop::get_Instance()->IsWindowOpen());
    EXPECT_TRUE(game.Sees("You need 18 more gems for that")) << "the bank opens without a word of why";
    game.LookAtScreen("menu_stickers_short_of_gems");
    // While a pack's purchase is pending its line stands where the shortfall's does, which gives way until it ends.
    const auto shownAt = [&game](const char* line) {
      const Ref<GameObject> label = game.Find(line);
      return label && label->activeInHierarchy();
    };
    game.Tap("$0.99");
    game.WaitToSee("charges nothing", 5);
    EXPECT_TRUE(shownAt("GemsPending"));
    EXPECT_FALSE(shownAt("ShortOf")) << "the shortfall's line lies under the pending purchase's";
    game.Screenshot("menu_stickers_pack_pending");
    game.Tap("Cancel");
    game.WaitUntil("the pending line to go", [&] { return !shownAt("GemsPending"); }, 5);
    game.Step();
    EXPECT_TRUE(game.Sees("You need 18 more gems for that"));
    game.Back();
    game.WaitToSee("A pack is yours for good once bought", 5);
    EXPECT_EQ(game.Gems(), 12);
    EXPECT_FALSE(game.Sees("more gems for that"));
    game.Back();
    game.WaitUntil("the sticker offer to close", [&] { return !game.Sees("A pack is yours for good once bought"); });

    const std::string tag = RemoteConfig::Instance->get_FeaturedItemIds().front();
    RemoteConfig::Instance->itemValues[tag] = {30};
    RemoteConfig::ConfigApplied.Raise();
    ASSERT_TRUE(InBadgeRow<FeaturedItemBadge>());
    game.WaitUntil(
        "the featured item's turn",
        [] { return MenuBadgeCarousel::Instance->get_Current().As<FeaturedItemBadge>() != nullptr; }, 30);
    game.Wait(1);
    const ItemPrice price = ItemPrices::GetItemPrice(tag, ItemRegistry::GetCategory(tag), false, true, false);
    EXPECT_TRUE(game.Sees("Sale 30%"));
    const Ref<Transform> badgePrice = MenuBadgeCarousel::Instance->get_Current()->transform()->Find("Price/Label");
    ASSERT_TRUE(badgePrice);
    EXPECT_EQ(badgePrice->GetComponent<UILabel>()->text(), std::to_string(price.get_Amount()));
    game.Screenshot("menu_badge_featured");
    game.Tap("Sale 30%");
    game.WaitUntil(
        "the armoury at the item",
        [&] { return ArmouryVisibility::IsLobbyShown() && LobbyHub::Instance->get_Choice()->get_Current().tag == tag; },
        5);
  });
  Play(profile, [](Game& game) {
    AwaitMenu(game);
    MainMenuController::instance->promotions->RefreshPromoLink(LinkOffer("https://example.org/promoted", 0, 31));
    ASSERT_TRUE(InBadgeRow<PromoLinkBadge>());
    game.WaitUntil(
        "the promoted link's turn",
        [] { return MenuBadgeCarousel::Instance->get_Current().As<PromoLinkBadge>() != nullptr; }, 30);
    game.Wait(1);
    // The link's own button stands clear of the play buttons and of the badge that names it too.
    game.FailOnLayoutFaults(true);
    game.LookAtScreen("menu_promo_link");
    EXPECT_TRUE(game.CanTap("PromoLink")) << game.WhyNotTappable("PromoLink");
    std::vector<std::string> opened;
    const Subscription watch = Application::UrlOpened().Add([&](const std::string& url) { opened.push_back(url); });
    game.Tap("Special offer");
    Application::UrlOpened().Remove(watch);
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/promoted"});
  });
}

// An outside page opened from the side panel is marked, so that the menu the player comes back to shows no
// promotional banner over him.
TEST_F(MenuJourney, AnOutsidePageOpenedFromTheSidePanelIsMarkedForTheReturn) {
  Play(profile, [](Game& game) {
    AwaitMenu(game);
    PromoCounters::get_Instance().set_OpenedExternalLink(false);
    game.Tap("More");
    game.WaitToSee("Links open in your browser.", 5);
    std::vector<std::string> opened;
    const Subscription watch = Application::UrlOpened().Add([&](const std::string& url) { opened.push_back(url); });
    game.Tap("Community");
    Application::UrlOpened().Remove(watch);
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_TRUE(PromoCounters::get_Instance().get_OpenedExternalLink());
  });
}

// Before the level-up that ends the first matches, what is still shut says so: the arena's button names the level
// that opens it, and a tap on the reward box says when boxes come. A link of the side panel, which this offline game
// keeps from leaving the machine, says so under the links and names the page.
TEST_F(MenuJourney, WhatIsShutSaysWhenItOpensAndALinkSaysWhatBecameOfIt) {
  const TestProfile newcomer = FreshProfile().Prepared([] {
    Storage::SetInt(TrainingState::kStepKey, static_cast<int>(TrainingStep::FirstMatches));
    PlayerPrefs::SetInt(NicknamePrompt::kConfirmedKey, 1);
  });
  Play(newcomer, [](Game& game) {
    AwaitMenu(game);
    EXPECT_TRUE(game.Sees("Opens at level 2")) << "the arena is grey without a word";
    EXPECT_FALSE(game.CanTap("Arena"));
    EXPECT_FALSE(game.Sees("Reward boxes open at level 2"));
    game.Tap("Reward box");
    // Its two lines read at full strength within a moment of the tap, and for long enough to read them at leisure.
    const auto strength = [&] {
      const Ref<GameObject> notice = game.Find("LockedNotice/Plate");
      return notice && notice->activeInHierarchy() ? notice->GetComponent<UIWidget>()->finalAlpha() : 0.f;
    };
    game.Wait(0.3f);
    EXPECT_TRUE(game.Sees("Reward boxes open at level 2"));
    float faintest = 1;
    for (int frame = 0; frame < 5 * 30; ++frame, game.Step())
      faintest = std::min(faintest, strength());
    EXPECT_GT(faintest, 0.95f) << "the notice faded within 5 s of the tap";
    game.Screenshot("menu_shut_arena_and_reward_box");
    game.WaitUntil("the notice to go", [&] { return !game.Sees("Reward boxes open at level 2"); }, 3);

    game.Tap("More");
    game.WaitToSee("Links open in your browser.", 5);
    std::vector<std::string> opened;
    const Subscription watch = Application::UrlOpened().Add([&](const std::string& url) { opened.push_back(url); });
    game.Tap("Videos");
    ASSERT_EQ(opened, std::vector<std::string>{MainMenuSideButtons::kVideosUrl});
    game.WaitToSee("Playing offline: no page was opened", 2);
    EXPECT_TRUE(game.Sees(MainMenuSideButtons::kVideosUrl));
    game.Screenshot("menu_link_kept_offline");
    // The line stands clear of the buttons above it.
    game.LookAtScreen("the link kept offline");
    // Help that stays on this machine is the game's own, with the page's address, and the back key goes back to
    // the links.
    game.Tap("Help");
    Application::UrlOpened().Remove(watch);
    EXPECT_EQ(opened.back(), MainMenuSideButtons::kHelpUrl);
    game.WaitToSee("Keys: W A S D walk", 2);
    EXPECT_TRUE(game.Sees(fmt::format("More help on the web: {}", MainMenuSideButtons::kHelpUrl)));
    game.LookAtScreen("the game's own help");
    game.LeaveByBack();
    game.Wait(0.5f);
    EXPECT_FALSE(game.Sees("Keys: W A S D walk"));
    EXPECT_TRUE(game.CanTap("Help")) << "the links went with the help";
    // Closed and opened again, the panel says what its links do.
    game.Back();
    game.Wait(1);
    game.Tap("More");
    game.WaitToSee("Links open in your browser.", 5);
  });
}

// While the social network offers its gift for signing in, the side panel shows it in the rating button's place,
// and a tap on it opens the gift's popup.
TEST_F(MenuJourney, TheSidePanelOffersTheSignInGiftInTheRatingButtonsPlace) {
  Play(profile, [](Game& game) {
    AwaitMenu(game);
    ASSERT_TRUE(FacebookManager::Instance && FacebookManager::Instance->get_RewardOffered());
    game.Tap("More");
    game.WaitToSee("A gift for signing in", 5);
    EXPECT_FALSE(game.Sees("Rate the game"));
    game.Tap("A gift for signing in");
    game.WaitToSee("Sign in and get 10 gems.", 5);
    game.Screenshot("menu_side_panel_gift");
  });
}

// A shop shown before the store is ready has empty lists; they fill as soon as the store becomes ready, with no
// second opening.
TEST_F(MenuJourney, TheShopsListsFillWhenTheStoreBecomesReady) {
  Play(profile, [](Game& game) {
    AwaitMenu(game);
    game.Tap("Balances/Shop");
    game.WaitToSee("Test store: nothing is charged", 5);
    const Ref<CurrencyShopView> view = CurrencyShop::get_Instance()->get_View();
    view->set_IsReady(false);
    view->Refresh();
    EXPECT_TRUE(view->get_PackButtons().empty());
    EXPECT_FALSE(view->get_ListsShown());
    game.Wait(0.5f);
    EXPECT_TRUE(view->get_IsReady());
    EXPECT_EQ(PacksOf(GemsCurrency::GemsKey).size(), ItemIdTable::kPackCount);
    EXPECT_EQ(PacksOf(CoinsCurrency::CoinsKey).size(), ItemIdTable::kPackCount);
  });
}

TEST_F(MenuJourney, TheShopListsSevenPacksATabCreditsAPurchaseOnceAndACancelledOneNever) {
  Play(profile, [](Game& game) {
    AwaitMenu(game);
    game.WaitToSee("XP 0 / 15");
    game.Tap("Balances/Shop");
    game.WaitToSee("Test store: nothing is charged", 5);
    EXPECT_TRUE(CurrencyShop::get_Instance()->IsWindowOpen());
    EXPECT_EQ(PacksOf(GemsCurrency::GemsKey).size(), ItemIdTable::kPackCount);
    EXPECT_EQ(PacksOf(CoinsCurrency::CoinsKey).size(), ItemIdTable::kPackCount);
    // The list that opens first starts at its top: its first row whole inside the well.
    game.Screenshot("shop_gems");
    game.Tap("Coins");
    game.Wait(1);
    game.Screenshot("shop_coins");
    EXPECT_EQ(Outside(game, "CoinList", {"CoinList/View/Grid/00", "CoinList/View/Grid/03"}),
              std::vector<std::string>{});

    // Before any purchase the smallest pack comes first.
    const int smallest = ItemIdTable::GetCoinPackAmount(0);
    EXPECT_EQ(TopLeftPackAmountOf(CoinsCurrency::CoinsKey), smallest);
    game.Tap("$0.99");
    game.WaitToSee("charges nothing", 5);
    game.Screenshot("shop_confirm");
    game.Tap("Buy");
    game.WaitUntil("the coins", [&] { return game.Coins() == 40 + smallest; }, 5);
    game.Wait(3);
    EXPECT_EQ(game.Coins(), 40 + smallest);
    EXPECT_TRUE(StoreManager::get_HasPurchased());

    game.Tap("$0.99");
    game.WaitToSee("charges nothing", 5);
    game.Tap("Cancel");
    game.Wait(3);
    EXPECT_EQ(game.Coins(), 40 + smallest);

    game.Back();
    game.WaitUntil("the shop to close", [] { return !CurrencyShop::get_Instance()->IsWindowOpen(); }, 5);
    game.Tap("Balances/Shop");
    game.WaitToSee("Test store: nothing is charged", 5);
    game.Tap("Coins");
    game.Wait(1);
    // A player who has bought something sees the largest pack first.
    EXPECT_EQ(TopLeftPackAmountOf(CoinsCurrency::CoinsKey), ItemIdTable::GetCoinPackAmount(6));
    game.Screenshot("shop_after_purchase");
    game.Back();
    game.WaitUntil("the shop to close", [] { return !CurrencyShop::get_Instance()->IsWindowOpen(); }, 5);
    EXPECT_TRUE(game.CanTap("Settings"));
    // The menu comes back whole, with the level bar that the bank hid.
    game.Wait(1);
    EXPECT_TRUE(game.Sees("XP 0 / 15")) << "the level bar stays hidden after the bank";
  });
  Play(profile, [](Game& game) {
    AwaitMenu(game);
    EXPECT_EQ(game.Coins(), 40 + ItemIdTable::GetCoinPackAmount(0));
  });
}

TEST_F(MenuJourney, TheRatingDialogKeepsTheStarsAndAsksForWordsBelowFive) {
  Play(profile, [](Game& game) {
    AwaitMenu(game);
    RatingDialog::get_Instance()->PromptNow();
    game.WaitToSee("How do you like the game?", 2);
    EXPECT_TRUE(RatingDialog::isShowing);
    EXPECT_TRUE(RatingPromptState::get_WasShown());
    game.Tap("Star2");
    game.Screenshot("menu_rating");
    game.Tap("Rate");
    game.WaitToSee("What should we make better?", 2);
    EXPECT_FALSE(game.CanTap("FeedbackSend"));
    game.Tap("FeedbackText");
    game.Type("More maps");
    game.Tap("FeedbackSend");
    game.WaitToSee("Thank you!", 2);
    EXPECT_EQ(RatingPromptState::get_LastRating(), 3);
    EXPECT_EQ(RatingPromptState::get_Feedback(), "More maps");
    game.Wait(RatingDialog::kThanksSeconds + 0.5f);
    EXPECT_FALSE(RatingDialog::isShowing);
    EXPECT_TRUE(game.CanTap("Settings"));
    // Once shown, it is never armed again.
    RatingPromptState::CheckEligibility();
    EXPECT_FALSE(RatingPromptState::get_IsPending());
  });
}

TEST_F(MenuJourney, TheHouseBannerGreetsTheMenuOnceAVisitAndOpensItsLink) {
  Play(TestProfile(profile).WithLevel(8), [](Game& game) {
    AwaitMenu(game);
    game.WaitUntil("the banner", [&] { return game.Find("PicturePopup") != nullptr; }, 10);
    game.Wait(0.5f);
    game.Screenshot("menu_house_banner");
    // A 720-pixel screen gets the middle size.
    ASSERT_TRUE(PicturePanel::Picture);
    EXPECT_EQ(PicturePanel::Picture->width(), 480);
    EXPECT_EQ(PicturePanel::Placement, "main menu");
    EXPECT_EQ(PromoBanner::get_ShownCount(), 1);
    EXPECT_FALSE(PromoBanner::get_Instance()->get_Picture()) << "the popup owns the picture now";

    std::string opened;
    const auto subscription = Application::UrlOpened().Add([&](std::string url) { opened = url; });
    game.Tap("Picture");
    EXPECT_EQ(opened, "https://example.org/quenzo/arena");
    Application::UrlOpened().Remove(subscription);
    game.Back();
    game.WaitUntil("the banner to close", [&] { return !game.Find("PicturePopup") && !PicturePanel::Picture; }, 3);
    EXPECT_TRUE(game.CanTap("Settings"));

    // Once a visit: the next return to the menu shows none.
    game.Tap("Campaign");
    game.WaitForScene("ChooseBox");
    game.Tap("Back");
    AwaitMenu(game);
    game.Wait(3);
    EXPECT_FALSE(game.Find("PicturePopup"));
    EXPECT_EQ(PromoBanner::get_ShownCount(), 1);
  });
}

TEST_F(MenuJourney, TheHouseBannerWaitsWhileTheArmouryIsOpenWhichKeepsItsTapsAndScrolls) {
  Play(TestProfile(profile).WithLevel(8), [](Game& game) {
    AwaitMenu(game);
    game.Tap("Armoury");
    game.WaitUntil("the armoury", [] { return ArmouryVisibility::IsLobbyShown(); });
    // Well past the moment the banner shows over a bare menu.
    game.Wait(10);
    EXPECT_FALSE(game.Find("PicturePopup")) << "the banner would lie under the armoury and take its input";
    game.Screenshot("menu_armoury_before_banner");

    game.Tap("Gear");
    game.Tap("Helmets");
    EXPECT_EQ(LobbyHub::Instance->get_Choice()->get_Category(), ItemCategory::kHat);
    game.Tap("Boots");
    EXPECT_EQ(LobbyHub::Instance->get_Choice()->get_Category(), ItemCategory::kBoots);
    const Ref<GameObject> view = game.Find("Screen/Middle/List/View");
    ASSERT_TRUE(view);
    const Vector3 before = view->transform()->localPosition();
    const std::optional<Vector2> list =
        game.TapPoint(LobbyHub::Instance->get_CardGrid()->FilledCards().front()->gameObject()->name());
    ASSERT_TRUE(list);
    game.Scroll(*list, -3);
    game.Wait(0.5f);
    EXPECT_NE(view->transform()->localPosition(), before) << "the list did not scroll";

    game.Tap("Screen/Close");
    game.WaitUntil("the menu", [] { return !ArmouryVisibility::IsLobbyShown(); });
    game.WaitUntil("the banner once the armoury is closed", [&] { return game.Find("PicturePopup") != nullptr; }, 5);
  });
}

// With nothing open, the back key asks first: a second press or No keeps the game, Yes saves and leaves it.
TEST_F(MenuJourney, TheBackKeyWithNothingOpenAsksThenSavesAndQuits) {
  constexpr char kProbeKey[] = "test.probe";
  Play(profile, [&](Game& game) {
    AwaitMenu(game);
    PlayerPrefs::SetInt(kProbeKey, 7);
    game.Back();
    game.WaitToSee("Leave the game?");
    game.Wait(0.5f);
    game.Screenshot("menu_quit_question");
    EXPECT_FALSE(FrameLoop::IsQuitRequested());
    game.Back();
    game.WaitUntil("the question to go", [&] { return !game.Sees("Leave the game?"); }, 2);
    game.Back();
    game.Tap("No");
    game.WaitUntil("the question to go", [&] { return !game.Sees("Leave the game?"); }, 2);
    EXPECT_FALSE(FrameLoop::IsQuitRequested());
    game.Tap("Campaign");
    game.WaitForScene("ChooseBox");
    game.Back();
    AwaitMenu(game);
    game.Back();
    game.Tap("Yes");
    game.WaitUntil("the game to quit", [] { return FrameLoop::IsQuitRequested(); }, 2);
    game.Kill();
  });
  Play(profile, [&](Game& game) {
    AwaitMenu(game);
    EXPECT_EQ(PlayerPrefs::GetInt(kProbeKey), 7);
  });
}

// Taps made while a screen gives way to the next were aimed at the one that was drawn: they neither press its buttons
// once it is on its way out, nor land on the next one's buttons unseen.
TEST_F(MenuJourney, ATapDuringAScreenChangeReachesNeitherTheOldScreenNorTheNew) {
  Play(profile, [&](Game& game) {
    AwaitMenu(game);
    game.Tap("Campaign");
    game.WaitForScene("ChooseBox");
    game.Wait(1);
    const std::optional<Vector2> box = game.TapPoint("Harvest Hollow");
    ASSERT_TRUE(box);
    // Back, and at once the box where it stood, as an impatient double tap does.
    game.Tap("Back");
    game.TapAt(*box);
    game.WaitForScene("MainMenu");
    game.Wait(3);
    EXPECT_EQ(game.Scene(), "MainMenu");
    AwaitMenu(game);
    const std::optional<Vector2> armoury = game.TapPoint("Armoury");
    ASSERT_TRUE(armoury);
    game.Tap("Campaign");
    game.TapAt(*armoury);
    game.WaitForScene("ChooseBox");
    game.Wait(2);
    EXPECT_FALSE(ArmouryVisibility::IsLobbyShown());
    EXPECT_EQ(game.Scene(), "ChooseBox");
    // The first tap on the new screen counts.
    game.Wait(0.1f);
    game.Tap("Back");
    game.WaitForScene("MainMenu", 3);
  });
}

}  // namespace
}  // namespace quenzo

namespace quenzo {
namespace {

// Back on the menu, a player taps a control the first frame it is drawn and can be reached: that tap counts.
void TapAtOnceAndLeave(Game& game, std::string_view button, std::string_view scene) {
  game.WaitUntil(fmt::format("{} to be drawn", button), [&] { return game.CanTap(button); });
  game.Tap(button);
  game.WaitForScene(scene, 4);
}

TEST_F(MenuJourney, BackOnTheMenuTheFirstTapOnAControlItDrawsCounts) {
  Play(profile, [](Game& game) {
    AwaitMenu(game);
    game.Tap("Friends");
    game.WaitForScene("Friends");
    game.WaitUntil("the friends", [] { return static_cast<bool>(FriendsWindow::Instance); });
    game.Wait(1);
    game.Tap("Frame/Close");
    TapAtOnceAndLeave(game, "Local network", "Connect");
    game.Tap("Back");
    TapAtOnceAndLeave(game, "Campaign", "ChooseBox");
    game.Tap("Back");
    TapAtOnceAndLeave(game, "Online", "Connect");
    game.Tap("Back");
    game.WaitUntil("Armoury to be drawn", [&] { return game.CanTap("Armoury"); });
    game.Tap("Armoury");
    game.WaitUntil("the armoury", [] { return ArmouryVisibility::IsLobbyShown(); }, 4);
  });
}

}  // namespace
}  // namespace quenzo

namespace quenzo {
namespace {

// The room list asked for again, with the room service still connected from the first time, opens as the first did.
TEST_F(MenuJourney, TheRoomsOpenAgainOverAConnectionStillUp) {
  Play(profile, [](Game& game) {
    AwaitMenu(game);
    game.Tap("Online");
    game.WaitForScene("Connect");
    for (int visit = 0; visit < 2; ++visit) {
      game.Tap("Rooms");
      game.WaitToSee("No open rooms yet. Create one!", 10);
      game.Back();
      game.WaitUntil("the modes", [&] { return game.CanTap("Rooms"); }, 5);
    }
  });
}

// Left by the pause menu, a match leaves the room but keeps the connection to the room service: the room list asked
// for afterwards comes over that connection, and its window does not wait for a connected event that never comes.
TEST_F(MenuJourney, AfterAMatchLeftByThePauseTheRoomsOpen) {
  Play(profile, [](Game& game) {
    AwaitMenu(game);
    HostOnlineMatch(game, 0);
    EnterPlay(game);
    game.Tap("PointerButtons/Pause");
    game.Tap("Leave match", 5);
    AwaitMenu(game);
    ASSERT_TRUE(RoomNetwork::connected()) << "the case is a connection kept from the match";
    game.Tap("Online");
    game.WaitForScene("Connect");
    game.Tap("Rooms");
    game.WaitUntil("the room list", [&] { return !game.Sees("Connecting...") && game.CanTap("Create room"); }, 10);
  });
}

}  // namespace
}  // namespace quenzo
