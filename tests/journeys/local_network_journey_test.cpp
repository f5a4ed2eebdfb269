// Two players on one network play together from the menu's Local network button, with the real match: one hosts a
// game, the other finds it in the list and joins, and both play on one map, each seeing the other.

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>

#include "engine/device/player_prefs.h"
#include "engine/net/lan/local_network.h"
#include "engine/render/screen.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/ui_widget.h"
#include "game/core/flow/scene_loader.h"
#include "game/match/maps/map_catalogue.h"
#include "game/match/matchmaking/match_mode_state.h"
#include "game/match/network/network_time_sync.h"
#include "game/match/player/player_controller.h"
#include "game/match/setup/match_scene_initializer.h"
#include "game/menus/shop/currency_shop.h"
#include "protocol/game_modes.h"
#include "support/first_steps.h"
#include "support/journey.h"
#include "support/layout.h"

namespace quenzo {
namespace {

class LocalNetworkJourney : public Journey {};

// The host, alone in his game, is told so as a player alone in an online room is, and the match's clock waits for
// the guest; once the guest is in, the notice goes and the clock runs.
TEST_F(LocalNetworkJourney, TwoWindowsPlayALocalMatchFromTheMenu) {
  const auto host = [](Game& game) {
    HostALocalGame(game, "Kitchen");
    EXPECT_TRUE(Network::isServer());
    game.Tap("Play", 60);
    game.WaitUntil("the body", [] { return static_cast<bool>(PlayerController::Local()); });
    game.WaitToSee("Waiting for other players: 1 of 10 here", 3);
    const double left = NetworkTimeSync::instance->timeLeft;
    ASSERT_GT(left, 0);
    game.Wait(3);
    EXPECT_TRUE(NetworkTimeSync::instance->get_IsWaitingForPlayers());
    EXPECT_NEAR(NetworkTimeSync::instance->timeLeft, left, 0.01) << "the clock ran with nobody else in the game";
    game.LookAtScreen("local_network_host_alone");
    game.Cue("hosting", SceneLoader::get_ActiveSceneName());
    game.AwaitCue("guest in");
    game.WaitUntil("the other player's figure", [] { return MatchSceneInitializer::players.size() == 2; }, 60);
    game.WaitUntil("the notice to go", [&] { return !game.Sees("Waiting for other players"); }, 5);
    const double running = NetworkTimeSync::instance->timeLeft;
    game.Wait(2);
    EXPECT_LT(NetworkTimeSync::instance->timeLeft, running - 1) << "the clock waits with the guest in the game";
    game.LookAtScreen("local_network_host_match");
    game.Cue("host met");
    game.AwaitCue("guest met");
  };
  const auto guest = [](Game& game) {
    const std::string map = game.AwaitCue("hosting");
    JoinALocalGame(game, "Kitchen");
    EXPECT_TRUE(Network::isClient());
    EXPECT_EQ(SceneLoader::get_ActiveSceneName(), map);
    game.Cue("guest in");
    PlayAtTheTable(game);
    EXPECT_FALSE(game.Sees("Waiting for other players")) << "the guest is told that he is alone with the host";
    game.WaitToSee("Click the view, then move the mouse to look around", 3);
    game.LookAtScreen("local_network_guest_match");
    game.Cue("guest met");
    game.AwaitCue("host met");
  };
  PlayTogether({{TrainedProfile(), host}, {TrainedProfile(), guest}});
}

// The menu's local network has no mode choice of its own: each player's last online mode, the one a quest sent him to
// say, would decide what he hosts and which games he hears. A game there is a team fight or free for all, as the
// online screen's Local game offers, and the list shows either, each row saying its mode, joined in the host's mode.
TEST_F(LocalNetworkJourney, PlayersWhoseLastOnlineModesDifferMeetOnTheLocalNetwork) {
  const auto lastMode = [](int mode) {
    return TrainedProfile().Prepared([mode] { PlayerPrefs::SetInt(MatchModeState::kModePrefKey, mode); });
  };
  const auto host = [](Game& game) {
    HostALocalGame(game, "Barn");
    const int mode = MatchModeState::get_CurrentMode();
    EXPECT_TRUE(mode == GameMode::kTeamFight || mode == GameMode::kFreeForAll)
        << "a game on the local network in mode " << mode;
    game.Tap("Play", 60);
    game.Cue("hosting", std::to_string(mode));
    game.WaitUntil("the other player's figure", [] { return MatchSceneInitializer::players.size() == 2; }, 60);
    game.Cue("host met");
  };
  const auto guest = [](Game& game) {
    const std::string mode = game.AwaitCue("hosting");
    JoinALocalGame(game, "Barn", mode == std::to_string(GameMode::kTeamFight) ? "Team fight" : "Free-for-all");
    EXPECT_EQ(std::to_string(MatchModeState::get_CurrentMode()), mode);
    PlayAtTheTable(game);
    game.AwaitCue("host met");
  };
  PlayTogether({{lastMode(GameMode::kCaptureTheFlag), host}, {lastMode(GameMode::kFreeForAll), guest}});
}

// The table of a game on the local network leads back to the games on this network, not to the online modes and maps,
// which would then be played online; the back key goes on from there to the menu.
TEST_F(LocalNetworkJourney, TheTablesWayBackLeadsToTheGamesOnThisNetwork) {
  Play(TrainedProfile(), [](Game& game) {
    AwaitMenu(game);
    HostALocalGame(game, "Kitchen");
    game.Tap("Games", 60);
    game.WaitUntil(
        "the games on this network",
        [&] {
          return game.Scene() == "Connect" && !SceneManager::IsLoading() &&
                 game.TextOf("Header/Title") == "Games on this network";
        },
        30);
    // Past the cover that says what the screen waits for, the list itself.
    game.WaitToSee("Create room", 30);
    game.Wait(1);
    EXPECT_EQ(game.TextOf("Header/Title"), "Games on this network");
    EXPECT_FALSE(game.CanTap("QuickPlay")) << "the online search is offered after a game on the local network";
    // The level bar that the match hid stands over the list again, as when the list was opened from the menu.
    const std::vector<std::string> texts = game.ScreenTexts();
    EXPECT_TRUE(std::ranges::any_of(texts, [](const std::string& text) { return text.starts_with("XP "); }))
        << "the level bar stays hidden after the match";
    game.LookAtScreen("local_network_after_a_game");
    game.LeaveByBack();
    AwaitMenu(game);
  });
}

// With no game on the network the list says so within its own panel, on a 4:3 screen too, where the line would run
// past the panel and off the screen unless it wrapped.
TEST_F(LocalNetworkJourney, AnEmptyListSaysSoWithinItsPanelOnANarrowScreen) {
  Play(TrainedProfile().WithScreen(1024, 768), [](Game& game) {
    AwaitMenu(game);
    game.Tap("Local network");
    game.WaitToSee("Create room", 30);
    game.WaitUntil("the empty list's words", [&] { return game.Sees("No games on this network yet"); }, 10);
    const std::vector<std::string> outside = Outside(game, "Rooms/List", {"Rooms/Empty"});
    EXPECT_TRUE(outside.empty()) << fmt::format("{}", fmt::join(outside, ", "));
    game.LookAtScreen("local_network_empty_4_3");
  });
}

// Opens the create panel from the list of games and chooses the priced map, scrolling the grid to it.
void ChoosePricedMap(Game& game) {
  game.Tap("Rooms/Create");
  game.WaitToSee("Choose the map of your room");
  const Vector2 middle(Screen::width() / 2.f, Screen::height() / 2.f);
  for (int turn = 0; turn < 8 && !game.CanTap("CLOCKWORK KEEP"); ++turn) {
    game.Scroll(middle, -2);
    game.Wait(0.5f);
  }
  game.Tap("CLOCKWORK KEEP");
  game.WaitUntil("the map's price where Create stood", [&] { return game.CanTap("Bar/BuyMap"); }, 5);
}

// A priced map that is not bought, chosen for a game on the local network, shows its price and a buy button where
// Create stood, and the list of games keeps its Create room meanwhile; bought, the map opens, Create comes back and
// hosts the game on it.
TEST_F(LocalNetworkJourney, APricedMapIsBoughtWhereCreateStood) {
  Play(TrainedProfile().WithCoins(20), [](Game& game) {
    AwaitMenu(game);
    game.Tap("Local network");
    game.WaitToSee("No games on this network yet. Create one, or wait for a friend's game to appear.");
    ChoosePricedMap(game);
    EXPECT_FALSE(game.CanTap("Bar/Go")) << "Create is offered for a map that is not bought";
    EXPECT_EQ(game.TextOf("Bar/BuyMap/Price/Label"), "15");
    game.LookAtScreen("local_network_priced_map");

    game.Tap("Header/Back");
    game.WaitUntil("the list's Create room", [&] { return game.CanTap("Rooms/Create"); }, 5);
    ChoosePricedMap(game);
    game.Tap("Bar/BuyMap");
    EXPECT_EQ(game.Coins(), 5);
    game.WaitUntil("Create to come back", [&] { return game.CanTap("Bar/Go"); }, 5);
    EXPECT_FALSE(game.CanTap("Bar/BuyMap"));
    EXPECT_TRUE(game.Sees("Choose the map of your room")) << "the heading did not come back once the map was bought";
    EXPECT_FALSE(game.Sees("Buy this map to play it"));
    EXPECT_TRUE(MapCatalogue::Instance->FindByName("ClockworkKeep")->IsUsable());
    game.LookAtScreen("local_network_bought_map");

    game.Tap("Bar/Go");
    game.WaitUntil("the bought map", [] { return SceneLoader::get_ActiveSceneName() == "ClockworkKeep"; }, 60);
    EXPECT_TRUE(Network::isServer());
  });
}

// The create panel says why the map must be bought; with too few coins its buy button opens the bank on its coins,
// saying how many are lacking, and closing the bank comes back to the panel with nothing spent.
TEST_F(LocalNetworkJourney, TooFewCoinsForAMapOpenTheBankOnItsCoins) {
  Play(TrainedProfile().WithCoins(2), [](Game& game) {
    AwaitMenu(game);
    game.Tap("Local network");
    game.WaitToSee("No games on this network yet. Create one, or wait for a friend's game to appear.");
    ChoosePricedMap(game);
    EXPECT_TRUE(game.Sees("Buy this map to play it")) << "the panel gives a price with no word of why";
    EXPECT_FALSE(game.Sees("Choose the map of your room"));
    game.Tap("Bar/BuyMap");
    game.Wait(0.5f);
    const Ref<CurrencyShop> shop = CurrencyShop::get_Instance();
    ASSERT_TRUE(shop);
    ASSERT_TRUE(shop->IsWindowOpen());
    const auto listAlpha = [&](std::string_view list) { return game.Find(list)->GetComponent<UIWidget>()->alpha(); };
    EXPECT_EQ(listAlpha("CoinList"), 1.f) << "coins are short, and the bank opens on another tab";
    EXPECT_EQ(listAlpha("GemList"), 0.f);
    EXPECT_TRUE(game.Sees("You need 13 more coins for that"));
    game.LookAtScreen("local_network_map_bank");

    game.Back();
    game.WaitUntil("the create panel", [&] { return game.CanTap("Bar/BuyMap"); }, 5);
    EXPECT_FALSE(shop->IsWindowOpen());
    EXPECT_EQ(game.Coins(), 2);
    EXPECT_FALSE(MapCatalogue::Instance->FindByName("ClockworkKeep")->IsUsable());
  });
}

}  // namespace
}  // namespace quenzo
