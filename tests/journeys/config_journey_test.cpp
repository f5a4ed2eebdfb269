/*
 * Runs whole games against a test server to check which value a player ends up with: the one the
 * server offers, the one kept from an earlier launch, or the one built into the game. A test sets
 * up the server with Serve, Intercept or Stop, starts a game with a profile, and then checks the
 * game's shared state or its screen from inside a script. The profile carries what was stored from
 * one launch to the next, so the order of serving, launching and stopping is part of what is
 * tested. Tests of stored prices start in the "Blank" scene, while those of sales, offers and
 * badges go through the main menu and the shop.
 */
#include <fstream>
#include <thread>

#include "engine/device/application.h"
#include "game/core/definitions/store_page_prompt.h"
#include "game/core/flow/coroutine_host.h"
#include "game/core/platform/platform_info.h"
#include "game/core/platform/store_edition.h"
#include "game/core/platform/store_info.h"
#include "game/core/util/common_utils.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/registry/item_id_table.h"
#include "game/items/registry/item_registry.h"
#include "game/items/tables/entry_record.h"
#include "game/items/tables/match_reward_tables.h"
#include "game/items/weapons/arsenal.h"
#include "game/items/wear/item_category.h"
#include "game/menus/armoury/armoury_visibility.h"
#include "game/menus/armoury/lobby_hub.h"
#include "game/menus/armoury/worn_items.h"
#include "game/menus/main/main_menu_controller.h"
#include "game/menus/main/menu_badges.h"
#include "game/online/config/config_store.h"
#include "game/online/config/remote_config.h"
#include "game/online/config/remote_settings.h"
#include "game/online/config/sections/interstitial_section.h"
#include "game/online/offers/offers_config.h"
#include "game/online/web/platform_reporter.h"
#include "game/online/web/store_check_in.h"
#include "game/storage/storage.h"
#include "server/backend/backend.h"
#include "support/journey.h"
#include "support/test_world.h"

namespace quenzo {
namespace {

// Used both as the name under which a document is served and as the path ending by which its
// requests are counted, so the two uses must stay the same.
constexpr char kSettings[] = "global_settings.json";

// Stands for whichever weapon comes first in the arsenal, so the tests depend on no particular
// weapon. The arsenal must not be empty.
const WeaponDesign& Carbine() {
  return Arsenal::Weapons().front();
}

// Reads the price list held at the moment of the call, not the weapon's own design, so comparing
// it with Carbine().price tells a remote price from the built-in one. The list must hold at least
// one price.
ItemPrice CarbinePrice() {
  return At(RemoteSettings::ItemPriceLists, Carbine().prefabName).front();
}

// Doubled braces come out of fmt as single ones, so "c150" gives {"weapons": {"<prefab name>":
// {"price": "c150"}}}. The price goes in unescaped and must not contain quotes.
std::string CarbineFor(std::string_view price) {
  return fmt::format(R"({{"weapons": {{"{}": {{"price": "{}"}}}}}})", Carbine().prefabName, price);
}

// Prices the whole arsenal, for tests that buy the first weapon of a menu category and so cannot
// name it beforehand.
std::string EveryWeaponFor(std::string_view price) {
  JsonObject weapons;
  for (const WeaponDesign& weapon : Arsenal::Weapons())
    weapons[weapon.prefabName] = JsonObject{{"price", std::string(price)}};
  return JsonValue(JsonObject{{"weapons", weapons}}).ToString();
}

// Launches made through this fixture share one profile within a test, which lets a later launch
// find what an earlier one stored. GoogleTest builds a new fixture for each test, so nothing
// passes between tests this way.
class ConfigJourney : public Journey {
 protected:
  // The script starts after two seconds of play, which gives the game time to ask for its
  // documents and apply them. Checks made sooner could still see the values from before the
  // replies.
  void Launch(Script script) {
    Play(profile, [script](Game& game) {
      game.Wait(2);
      script(game);
    });
  }

  TestProfile profile = TrainedProfile().StartingIn("Blank");
};

// Serves a document whose two numbers are the present and the end of a window of 20 seconds.
void OpenWindow(Game& game, const char* document, const char* pattern) {
  // The clock is read once, so the two numbers are exactly 20 seconds apart.
  const int64_t now = CommonUtils::UnixNowSeconds();
  // The pattern arrives as an argument, so fmt can check it only at run time. It may leave the
  // second number out, as the sale's pattern does by naming {0} alone, because fmt ignores surplus
  // arguments.
  game.OnServer([=](TestServer& server) { server.Serve(document, fmt::format(fmt::runtime(pattern), now, now + 20)); });
  // Acts out a return from the background, so that the running game takes up the new document
  // without a restart.
  RemoteConfig::Instance.As<ScriptBehaviour>()->OnApplicationPause(false);
}

// The server keeps its own documents here, so this fails when a shipped document names an unknown
// item or changes the first weapon's price.
TEST_F(ConfigJourney, TheShippedDocumentsGivePricesAndVideosButNoUnaskedAds) {
  Launch([](Game& game) {
    EXPECT_EQ(CarbinePrice(), Carbine().price);
    EXPECT_FALSE(RemoteSettings::EggDrops.empty());
    EXPECT_FALSE(RemoteSettings::MaxHealthOverrides.empty());
    for (const std::string& tag : RemoteConfig::Instance->get_FeaturedItemIds()) {
      EXPECT_TRUE(ItemRegistry::GetByTag(tag)) << tag;
    }
    EXPECT_TRUE(RemoteConfig::get_OffersLoaded());
    EXPECT_TRUE(RemoteConfig::Instance->IsPackListed({4, 0, 0, "Gems", 0}));

    // The store's download is run by hand and given a second, since the checks below need its
    // finished result.
    CoroutineHost::get_Instance()->StartCoroutine(ConfigStore::DownloadOnce());
    game.Wait(1);
    const auto config = ConfigStore::get_Instance()->get_Config();
    ASSERT_TRUE(config);
    EXPECT_EQ(ConfigStore::SelectVariant(*config), "newcomers");
    EXPECT_EQ(ConfigStore::GetStatusText(*config), "");
    EXPECT_TRUE(config->Ads.Interstitial->IsOffered("newcomers"));
    // The variant does offer interstitials, as the line above shows, yet the check after a match
    // still answers with a text. Only an empty answer would fail here.
    EXPECT_NE(ConfigStore::CheckAfterMatch(false, 10), "");
  });
}

// One profile goes through five launches: a good document, three bad ones, and no server at all.
// The price from the first must survive the other four.
TEST_F(ConfigJourney, AServedPriceHoldsThroughRubbishAndAnOfflineRestart) {
  const Script expectServedPrice = [](Game&) {
    EXPECT_EQ(CarbinePrice(), ItemPrice::Coins(150));
    // The served document names a single weapon, so a full-sized list shows that it was laid over
    // the other prices and did not replace them.
    EXPECT_EQ(RemoteSettings::ItemPriceLists.size(), Arsenal::Weapons().size());
  };
  server.Serve(kSettings, CarbineFor("c150"));
  Launch(expectServedPrice);
  // The three fail at different depths: nothing to parse, text that is not JSON, and sound JSON
  // whose price cannot be read.
  for (const std::string& rubbish : {std::string(), std::string("<html>"), CarbineFor("cheap")}) {
    server.Serve(kSettings, rubbish);
    Launch(expectServedPrice);
  }
  // With no server left to answer, the price can come only from what the profile kept.
  server.Stop();
  Launch(expectServedPrice);
}

// The armoury opens as its menu button opens it, and buys the first weapon of a category.
int PayForAWeapon(Game& game, const char* category) {
  // Returns how far the balance fell, so 1000 coins going to 850 gives 150, and a purchase that
  // does not go through gives 0. Both objects must exist before the lobby is shown and its buttons
  // are tapped.
  game.WaitUntil("the armoury", [] { return LobbyHub::Instance && ItemManager::sharedManager; });
  ArmouryVisibility::SetLobbyShown(true);
  game.Wait(0.2f);
  game.Tap(category);
  game.Tap("Cell1");
  // Read after the weapon is chosen and just before the purchase, so that the difference covers
  // the purchase alone.
  const int coins = game.Coins();
  game.Tap("Buy");
  return coins - game.Coins();
}

TEST_F(ConfigJourney, TheArmouryChargesTheServedPriceAlsoAfterAnOfflineRestart) {
  server.Serve(kSettings, EveryWeaponFor("c150"));
  // A thousand coins cover both purchases of this test at 150 each.
  const TestProfile rich = TrainedProfile().WithCoins(1000).StartingIn("Blank");
  Play(rich, [](Game& game) {
    game.Wait(2);
    EXPECT_EQ(PayForAWeapon(game, "Sniper"), 150);
  });
  server.Stop();
  // Another category is used because the profile already owns the sniper weapon bought in the
  // first play.
  Play(rich, [](Game& game) { EXPECT_EQ(PayForAWeapon(game, "Heavy"), 150); });
}

// The server takes longer over each configuration document than the game waits for a reply.
void AnswerSlowly(TestServer& server, const TestProfile& profile) {
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // game starts. The limit belongs to this one profile, so each profile that is to time out needs
  // its own call.
  std::ofstream(profile.folder() / "settings.yaml") << "web:\n  timeoutSeconds: 1\n";
  server.backend().Intercept([](const server::Request& request) {
    // The delay of 1200 ms outlasts the limit of 1 second by 200 ms. Requests for other paths are
    // answered without it.
    if (request.path.starts_with("/docs/") || request.path == "/manifest")
      std::this_thread::sleep_for(std::chrono::milliseconds(1200));
    // An empty reply hands the request on to the server's normal answer, which is therefore
    // correct but late.
    return std::optional<server::Reply>();
  });
}

// The first play stores 150 from a prompt server, the second must stay on it when the server is
// slow, and the third has nothing stored and must fall back on the built-in price.
TEST_F(ConfigJourney, ASlowServerLeavesTheGameOnItsLastOrBuiltInValues) {
  server.Serve(kSettings, EveryWeaponFor("c150"));
  const TestProfile rich = TrainedProfile().WithCoins(1000).StartingIn("Blank");
  Play(rich, [](Game& game) {
    game.Wait(2);
    EXPECT_EQ(PayForAWeapon(game, "Sniper"), 150);
  });

  // The new price differs from the stored one, so seeing 150 below proves that the late reply was
  // not used.
  server.Serve(kSettings, EveryWeaponFor("c90"));
  AnswerSlowly(server, rich);
  Play(rich, [](Game& game) {
    game.Wait(2);
    EXPECT_EQ(CarbinePrice(), ItemPrice::Coins(150));
    EXPECT_EQ(PayForAWeapon(game, "Heavy"), 150);
  });

  const TestProfile fresh = TrainedProfile().StartingIn("Blank");
  // The server is slow already, but this profile still needs the short time limit in its own
  // settings file.
  AnswerSlowly(server, fresh);
  Play(fresh, [](Game& game) {
    game.Wait(2);
    EXPECT_EQ(CarbinePrice(), Carbine().price);
    EXPECT_FALSE(RemoteConfig::Instance->get_IsFeatureEnabled());
  });
}

// A player's own settings may leave the server's aside, but a broken server document is still not kept.
TEST_F(ConfigJourney, ABrokenServerDocumentIsNotKeptWhileThePlayersOwnApplies) {
  // The unreadable price is served while the player's own document is in force, which is when a
  // faulty server document could be stored unnoticed.
  server.Serve(kSettings, CarbineFor("cheap"));
  // Hides the fixture's profile of the same name, because this one must have the player's document
  // in storage before the game first starts.
  const TestProfile profile = TrainedProfile().StartingIn("Blank").Prepared([] {
    Storage::SetString(RemoteSettings::PlayerSettingsKey, R"({"segment": [{"mode": "over", "name": "trial"}]})");
  });
  Play(profile, [](Game& game) {
    game.Wait(2);
    // The player's document goes, as when the online services end its test.
    Storage::SetString(RemoteSettings::PlayerSettingsKey, "");
  });
  // Now neither the player's document nor the server can set a price, so a built-in price shows
  // that the broken document was not stored.
  server.Stop();
  Play(profile, [](Game& game) {
    game.Wait(2);
    EXPECT_EQ(CarbinePrice(), Carbine().price);
  });
}

// The scene can be there before its startup work is done, so this also waits for the controller to
// exist and to stop being busy. Taps made earlier might meet a menu that is not ready.
void AwaitMenu(Game& game) {
  game.WaitForScene("MainMenu");
  game.WaitUntil("the menu", [] { return MainMenuController::instance && !MainMenuController::startupBusy; });
}

// Matches only the start of the text, since the time after it keeps changing.
bool SeesSaleCountdown(const Game& game) {
  return std::ranges::any_of(game.ScreenTexts(),
                             [](const std::string& text) { return text.starts_with("Sale ends in"); });
}

TEST_F(ConfigJourney, ASaleTriplesPacksAndCountsDownToItsEnd) {
  Play(TrainedProfile().WithCoins(40), [](Game& game) {
    AwaitMenu(game);
    // Must be read before the sale opens, because the test compares the amounts during and after
    // the sale with it.
    const int usual = ItemIdTable::GetCoinPackAmount(0);
    // Taken just before OpenWindow reads the clock itself, so the real end may fall slightly
    // later. The extra second waited after this moment allows for that.
    const int64_t end = CommonUtils::UnixNowSeconds() + 20;
    OpenWindow(game, "server_event.json", R"({{"start": {0}, "duration": 20}})");
    game.WaitUntil("the sale", [] { return RemoteConfig::Instance->get_IsFeatureEnabled(); }, 5);
    game.Wait(1);
    EXPECT_TRUE(SeesSaleCountdown(game));
    // The badge row offers the shop for as long as the sale runs.
    const auto shopBadge = [] {
      return std::ranges::any_of(MenuBadgeCarousel::Instance->get_AvailableBadges(),
                                 [](const Ref<MenuBadge>& badge) { return badge.As<CurrencyShopBadge>() != nullptr; });
    };
    EXPECT_TRUE(shopBadge());
    game.Screenshot("sale_menu");

    game.Tap("Balances/Shop");
    game.WaitToSee("Test store: nothing is charged", 5);
    game.Tap("Coins");
    game.Wait(1);
    EXPECT_TRUE(game.Sees(std::to_string(3 * usual)));
    EXPECT_TRUE(SeesSaleCountdown(game));
    game.Screenshot("sale_shop");
    game.Tap("$0.99");
    game.WaitToSee("charges nothing", 5);
    game.Tap("Buy");
    // The purchase must add the tripled amount to the 40 coins that the profile began with, so the
    // sale is shown to change what is paid out and not just the label.
    game.WaitUntil("the coins", [&] { return game.Coins() == 40 + 3 * usual; }, 5);

    game.WaitUntil("the sale's last second", [&] { return CommonUtils::UnixNowSeconds() >= end; }, 30);
    game.Wait(1);
    EXPECT_FALSE(SeesSaleCountdown(game));
    // The shop has stayed open since the purchase, so this shows that an open screen returns to
    // the usual amount by itself.
    EXPECT_TRUE(game.Sees(std::to_string(usual)));
    EXPECT_EQ(RemoteConfig::Instance->GetSecondsLeft(), 0);
    game.Back();
    // The badge row has to exist again after leaving the shop before it can be asked for its
    // badges.
    game.WaitUntil("the menu's badge row", [] { return static_cast<bool>(MenuBadgeCarousel::Instance); }, 5);
    EXPECT_FALSE(shopBadge());
  });
}

TEST_F(ConfigJourney, ARunningTimedOfferHasAPanelOnTheMenuThatOpensTheShop) {
  // The offer's document gives its times as text, not as the Unix seconds used by the sale and
  // multiplier windows.
  const auto text = [](int64_t seconds) { return DateTime::FromUnixSeconds(seconds).ToString("yyyy-MM-dd HH:mm:ss"); };
  const int64_t now = CommonUtils::UnixNowSeconds();
  // The window runs from an hour ago to an hour ahead, so the offer is already active at launch
  // and cannot end during the test.
  server.Serve(kSettings, fmt::format(R"({{"timedOffers": [{{"id": "pack_bonus", "cents": 299, "currency": "Coins",
      "start": "{}", "end": "{}", "c": 50, "count": 100, "benefit": 2}}]}})",
                                      text(now - 3600), text(now + 3600)));
  Play(TrainedProfile().WithLevel(3), [](Game& game) {
    AwaitMenu(game);
    game.WaitUntil("the timed offer", [] { return RemoteSettings::IsTimedOfferActive(); }, 10);
    game.Wait(1);
    ASSERT_TRUE(game.Find("TimedOffer"));
    EXPECT_TRUE(game.Sees("Limited offer"));
    // Only the fixed beginning is checked, as the number that follows is not settled by this test.
    // A failure prints the whole text.
    EXPECT_TRUE(game.TextOf("TimedOffer/Count").starts_with("Only ")) << game.TextOf("TimedOffer/Count");
    game.Screenshot("timed_offer_menu");
    game.Tap("TimedOffer");
    game.WaitToSee("Test store: nothing is charged", 5);
    game.Screenshot("timed_offer_shop");
  });
}

TEST_F(ConfigJourney, AMultiplierWindowIsShownScalesRewardsAndEnds) {
  Play(TrainedProfile(), [](Game& game) {
    AwaitMenu(game);
    // Collects each change in order, so the test can check at the end that there were exactly two.
    std::vector<bool> announced;
    RemoteConfig::MultiplierChanged.Add([&](bool active) { announced.push_back(active); });
    const int usual = MatchRewardTables::GetMultiplier(true);
    OpenWindow(game, "multiplier.json", R"({{"start": {}, "end": {}, "experience": 2, "coins": 3}})");
    game.WaitUntil("the multiplier", [] { return RemoteConfig::Instance->get_IsMultiplierActive(); }, 5);
    game.Wait(1);
    EXPECT_TRUE(game.Find("EventPanel"));
    // With a window of 20 seconds of which at least one has passed, the text must show between 10
    // and 19 seconds left. A machine so slow that ten seconds go by first would fail here.
    EXPECT_TRUE(game.TextOf("EventTime").starts_with("00:00:1")) << game.TextOf("EventTime");
    // A bound that holds for any usual multiplier of 1 or more: with 1, tripling gives 3, which is
    // exactly 1 + 2, and larger ones exceed it.
    EXPECT_GE(MatchRewardTables::GetMultiplier(true), usual + 2);
    game.Screenshot("multiplier_menu");

    // Back from another screen, the menu announces it.
    game.Tap("Online");
    game.WaitForScene("Connect");
    game.Tap("Back");
    AwaitMenu(game);
    game.WaitToSee("×3", 5);
    EXPECT_TRUE(game.Sees("×2"));
    game.Screenshot("multiplier_popup");
    game.Tap("Play now");

    game.WaitUntil("the multiplier's end", [] { return !RemoteConfig::Instance->get_IsMultiplierActive(); }, 30);
    EXPECT_EQ(RemoteConfig::Instance->get_ExperienceMultiplier(), 1);
    EXPECT_EQ(RemoteConfig::Instance->get_CurrencyMultiplier(), 1);
    EXPECT_EQ(MatchRewardTables::GetMultiplier(true), usual);
    // One start and one end, in that order. The trip to another scene and back must not have
    // raised a further change.
    EXPECT_EQ(announced, (std::vector{true, false}));
    game.Wait(1);
    EXPECT_FALSE(game.Find("EventPanel"));
  });
}

// The same profile is launched three times: with nothing cached, with nothing changed, and with
// one document changed.
TEST_F(ConfigJourney, OnlyADocumentWhoseMarkerChangedIsFetchedAgain) {
  const std::set<std::string> cached = {"/docs/main_config.json", "/docs/offers.json",    "/docs/pack_offers.json",
                                        "/docs/content.json",     "/docs/item_list.json", "/docs/global_settings.json"};
  // Shared between the request handler, which outlives the statement that installs it, and the
  // test, which reads it between launches. As a set it tells which documents were fetched, but not
  // how often.
  const auto fetched = std::make_shared<std::set<std::string>>();
  server.backend().Intercept([=](const server::Request& request) {
    // Just notes the path. The empty return below leaves the reply to the server.
    if (cached.contains(request.path)) fetched->insert(request.path);
    return std::nullopt;
  });
  const auto fetchedByALaunch = [&] {
    Launch([](Game&) {});
    // Takes the record and leaves an empty one behind, so each launch is judged by its own
    // requests.
    return std::exchange(*fetched, {});
  };
  EXPECT_EQ(fetchedByALaunch(), cached);
  EXPECT_TRUE(fetchedByALaunch().empty());
  server.Serve("item_list.json", R"({"bestValue": []})");
  EXPECT_EQ(fetchedByALaunch(), std::set<std::string>{"/docs/item_list.json"});
}

// All three passes use the same profile, so a bad reply stored in one pass would also show up in
// the next.
TEST_F(ConfigJourney, AFirstStartPlaysByTheBuiltInValuesWhateverTheServerSays) {
  // An empty body, text that is not JSON, and sound JSON with a list where the settings have an
  // object.
  for (const char* reply : {"", "<html>", "[1, 2]"}) {
    const auto requests = std::make_shared<int>();
    server.backend().Intercept([=](const server::Request& request) -> std::optional<server::Reply> {
      if (request.path.ends_with(kSettings)) ++*requests;
      const bool isConfiguration = request.path.starts_with("/docs/") || request.path == "/manifest";
      return isConfiguration ? std::optional<server::Reply>(reply) : std::nullopt;
    });
    Launch([](Game& game) {
      // Leaves time for the game to ask again, so that the count below also covers its repeated
      // request.
      game.Wait(30);
      EXPECT_EQ(CarbinePrice(), Carbine().price);
      EXPECT_FALSE(RemoteConfig::Instance->get_IsFeatureEnabled());
    });
    // Exactly two requests in about 32 seconds of play: the game does try again after an unusable
    // reply, but does not keep asking.
    EXPECT_EQ(*requests, 2) << reply;
  }
}

TEST_F(ConfigJourney, DiscountsComeBackAfterAnOutage) {
  server.Serve("main_config.json", R"({"discounts": [["longshot", 30]]})");
  // Without markers nothing is cached.
  server.backend().Intercept([](const server::Request& request) {
    return request.path == "/manifest" ? std::optional<server::Reply>("{}") : std::nullopt;
  });
  Launch([](Game& game) {
    // Runs a fresh download under the given network state and returns the number of discounts left
    // a second later.
    const auto discountsWhen = [&](NetworkReachability reachability) {
      Application::set_internetReachability(reachability);
      RemoteConfig::Instance->StartCoroutine(RemoteConfig::Instance->DownloadMainConfig());
      game.Wait(1);
      return RemoteConfig::Instance->itemValues.size();
    };
    // This entry comes from the download at launch, before the test starts any of its own.
    EXPECT_EQ(RemoteConfig::Instance->itemValues.at("longshot"), std::vector{30});
    // A download without a network empties the table, so the next check can pass only if the
    // following download fills it again.
    EXPECT_EQ(discountsWhen(NetworkReachability::NotReachable), 0u);
    EXPECT_EQ(discountsWhen(NetworkReachability::ReachableViaLocalAreaNetwork), 1u);
  });
}

// The same check runs first with the server's own versions and then with a minimum of 99.0.0,
// which shows that the change comes from the served document.
TEST_F(ConfigJourney, AnOutdatedVersionIsBarredAndToldOfTheUpdate) {
  const auto expectOutdated = [this](bool outdated) {
    Launch([outdated](Game& game) {
      CoroutineHost::get_Instance()->StartCoroutine(StoreCheckIn::Run(StoreInfo::kIos));
      game.Wait(1);
      // The two flags must move in opposite directions: an outdated game has its switch off and
      // the reply marked as seen.
      EXPECT_EQ(StoreInfo::RemoteSwitch, !outdated);
      EXPECT_EQ(StorePagePrompt::get_OffReplySeen(), outdated);
    });
  };
  expectOutdated(false);
  server.Serve("versions.json", R"({"oldestAllowed": "99.0.0", "stores": {"0": {"newest": "99.0.0"}}})");
  expectOutdated(true);
}

// The game checks in with the server as it starts and as it comes back from the background, as the platform it is:
// a newer version for it in the store is told on the menu, and a pause itself asks nothing.
TEST_F(ConfigJourney, TheGameChecksInAtStartAndOnResumeAndIsToldOfANewerVersion) {
  // Names a newest version but no oldest allowed one, unlike the document in the test before.
  server.Serve("versions.json", R"({"stores": {"0": {"newest": "99.0.0"}}})");
  Play(TrainedProfile(), [](Game& game) {
    game.WaitUntil("the check-in's answer", [] { return StorePagePrompt::get_OffReplySeen(); }, 20);
    game.WaitToSee("Online play needs the newest version of Quenzo.", 30);
    game.LookAtScreen("a newer version told on the menu");

    const Ref<PlatformReporter> reporter = game.Find("PlatformReporter")->GetComponent<PlatformReporter>();
    // The game stands in for the phone that it was made for.
    EXPECT_EQ(reporter->platformKind, 0);
    // The check-in at the start has set this flag, so it must be cleared for the next two checks
    // to prove anything.
    StorePagePrompt::set_OffReplySeen(false);
    reporter->OnApplicationPause(true);
    game.Wait(2);
    EXPECT_FALSE(StorePagePrompt::get_OffReplySeen()) << "going to the background asks nothing";
    // Coming back must set the flag again, which happens only when a new answer arrives.
    reporter->OnApplicationPause(false);
    game.WaitUntil("the answer after the resume", [] { return StorePagePrompt::get_OffReplySeen(); }, 20);
  });
  // These numbers are the keys under "stores" in the served versions, which is why the documents
  // above use "0". On Android the store edition decides the number, and 4 is also the answer for
  // the unlisted platform 10.
  EXPECT_EQ(PlatformReporter::PlatformKind(PlatformInfo::kIos, StoreEdition::None), 0);
  EXPECT_EQ(PlatformReporter::PlatformKind(PlatformInfo::kAndroid, StoreEdition::RegionalAndroidStore), 3);
  EXPECT_EQ(PlatformReporter::PlatformKind(PlatformInfo::kAndroid, StoreEdition::MainAndroidStore), 1);
  EXPECT_EQ(PlatformReporter::PlatformKind(PlatformInfo::kAndroid, StoreEdition::None), 4);
  EXPECT_EQ(PlatformReporter::PlatformKind(PlatformInfo::kWindowsStore, StoreEdition::None), 2);
  EXPECT_EQ(PlatformReporter::PlatformKind(10, StoreEdition::None), 4);
}

// The shipped offers give the fourth pack of coins a pirate hat.
TEST_F(ConfigJourney, AShopPackWithABonusShowsItAndHandsItOver) {
  // Both plays use this profile, so the second one sees what the first one bought.
  const TestProfile menu = TrainedProfile().WithCoins(40);
  const std::string hat = ItemRegistry::GetDisplayNameOfTag("pirate_hat");
  Play(menu, [&](Game& game) {
    game.WaitForScene("MainMenu");
    game.WaitUntil("the pack offers", [] { return OffersConfig::get_Instance()->get_IsActive(); });
    game.Tap("Balances/Shop");
    game.WaitToSee("Test store: nothing is charged", 5);
    game.Tap("Coins");
    game.Wait(1);
    game.Screenshot("shop_pack_bonus_badge");

    // A pack that brings several items shows a gift, and lists them all.
    game.Tap("Gems");
    game.Wait(1);
    game.Screenshot("shop_pack_bonus_gems");
    // The badge has the same name under both tabs, so the tab that is open decides which pack's
    // details appear.
    game.Tap("OfferBadge");
    game.WaitToSee("Pack Bonus", 5);
    EXPECT_TRUE(game.Sees(ItemRegistry::GetDisplayNameOfTag("top_hat")));
    EXPECT_TRUE(game.Sees(ItemRegistry::GetDisplayNameOfTag("spring_boots")));
    game.Tap("OfferDetails/Window/Close");
    game.Wait(0.5f);
    game.Tap("Coins");
    game.Wait(1);

    game.Tap("OfferBadge");
    game.WaitToSee("Pack Bonus", 5);
    EXPECT_TRUE(game.Sees(hat));
    game.Screenshot("shop_pack_bonus_details");
    game.Tap("OfferDetails/Window/Close");
    game.Wait(0.5f);
    EXPECT_FALSE(game.Sees("Pack Bonus"));

    const int coins = game.Coins();
    // Checked before paying, so that the 1 found afterwards must come from this purchase.
    EXPECT_EQ(Storage::GetInt("pirate_hat"), 0);
    game.Tap("$9.99");
    game.WaitToSee("charges nothing", 5);
    game.Tap("Buy");
    // Any rise is enough here, because this test is about the bonus and not the size of the pack.
    game.WaitUntil("the coins", [&] { return game.Coins() > coins; }, 5);
    EXPECT_EQ(Storage::GetInt("pirate_hat"), 1);
    // Bought from the menu, it waits in the armoury rather than replacing what the player wears.
    EXPECT_NE(Storage::GetString(WornItems::WornSlotKeyOf(ItemCategory::kHat)), "pirate_hat");
  });
  Play(menu, [](Game& game) {
    game.WaitForScene("MainMenu");
    // A new game reads the item from storage, so the hat was really saved and not merely held by
    // the running game.
    EXPECT_EQ(Storage::GetInt("pirate_hat"), 1);
  });
}

}  // namespace
}  // namespace quenzo
