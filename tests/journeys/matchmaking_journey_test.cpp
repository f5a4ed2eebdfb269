// From the connect screen to a match: modes and maps, quick play, rooms with and without a password, games on the
// local network, and a lost server.

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <chrono>
#include <ctime>
#include <optional>
#include <set>

#include "engine/base/clock.h"
#include "engine/base/text.h"
#include "engine/device/player_prefs.h"
#include "engine/net/lan/local_network.h"
#include "engine/net/network_settings.h"
#include "engine/net/rooms/realtime_network.h"
#include "engine/render/screen.h"
#include "engine/ui/controls/ui_button.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_widget.h"
#include "game/core/definitions/match_travel.h"
#include "game/core/definitions/player_options.h"
#include "game/core/flow/scene_loader.h"
#include "game/items/inventory/item_manager.h"
#include "game/match/connect/match_connect_window_localized.h"
#include "game/match/maps/map_card.h"
#include "game/match/maps/map_catalogue.h"
#include "game/match/matchmaking/connect_guided_steps.h"
#include "game/match/matchmaking/connect_map_grid.h"
#include "game/match/matchmaking/connect_screen_controller.h"
#include "game/match/matchmaking/lan_discovery.h"
#include "game/match/matchmaking/local_network_games.h"
#include "game/match/matchmaking/match_mode_state.h"
#include "game/match/matchmaking/mode_access.h"
#include "game/match/matchmaking/promo_rules.h"
#include "game/match/network/match_network_player.h"
#include "game/match/player/player_controller.h"
#include "game/match/setup/match_scene_initializer.h"
#include "game/match/state/match_type.h"
#include "game/menus/armoury/nickname_prompt.h"
#include "game/menus/popups/popup_queue.h"
#include "game/menus/popups/popup_window.h"
#include "game/menus/settings/rating_dialog.h"
#include "game/menus/settings/rating_prompt_state.h"
#include "game/online/config/config_store.h"
#include "game/online/services/online_downloads.h"
#include "game/online/services/online_services.h"
#include "game/progression/levels/experience_controller.h"
#include "game/startup/training_state.h"
#include "game/storage/storage.h"
#include "protocol/backend/configuration.h"
#include "server/backend/backend.h"
#include "support/first_steps.h"
#include "support/journey.h"
#include "support/layout.h"
#include "support/log_watch.h"
#include "support/matches.h"

namespace quenzo {
namespace {

class MatchmakingJourney : public Journey {
 protected:
  static std::vector<Player> QuickPlayers(bool filteredLobby);
};

TestProfile AtTheConnectScreen() {
  return TrainedProfile().StartingIn("Connect");
}

// These journeys are about the way into a match, not about the match: where the network player has no prefab yet, a
// bare networked object stands in for it.
void StandInForTheNetworkPlayer() {
  if (Resources::Exists(MatchSceneInitializer::kNetworkPlayerPrefab, "prefab")) return;
  Resources::Define(MatchSceneInitializer::kNetworkPlayerPrefab, "prefab",
                    [] { return ContentNode::Parse("components: {NetworkView: {}}"); });
}

std::string AccountInRoom(const NetworkPlayer& player) {
  return player.customProperties().Get<std::string>(protocol::kAccountProperty, "nobody");
}

void AwaitModes(Game& game) {
  StandInForTheNetworkPlayer();
  game.WaitUntil("the mode choice", [] {
    const Ref<ConnectScreenController> screen = ConnectScreenController::instance;
    return screen && screen->maps->selectedMapCard && !screen->maps->layoutRunning;
  });
}

// With the room service out of reach, Quick Play's window says so, in a line clear of its Cancel, which takes the
// player back to the modes.
TEST_F(MatchmakingJourney, AnUnreachableRoomServiceIsSaidOnTheWindowThatWaitsForIt) {
  Play(AtTheConnectScreen().OnServer({.host = "127.0.0.1", .httpPort = 9, .roomPort = 9}), [](Game& game) {
    game.WaitToSee("Quick Play", 30);
    game.WaitUntil("the modes", [] { return !ConnectScreenController::instance->maps->layoutRunning; });
    if (!game.Sees("Cannot reach the server. Trying again...")) game.Tap("Quick Play");
    game.WaitToSee("Cannot reach the server. Trying again...", 60);
    game.Screenshot("connect_cannot_reach");
    game.Tap("Cancel");
    game.WaitUntil("the window's end", [&] { return !game.Sees("Connecting..."); });
    EXPECT_TRUE(game.CanTap("Quick Play"));
  });
}

// The modes' names along the top read at one size, whether a mode is open or locked under its level.
void ExpectModeNamesAlike(Game& game) {
  std::vector<std::string> sizes;
  std::optional<float> first;
  for (const char* mode :
       {"FreeForAll", "Coop", "TeamFight", "LastStanding", "CaptureTheFlag", "CapturePoints", "Duel"}) {
    const Ref<GameObject> button = game.Find(fmt::format("Modes/Buttons/{}", mode));
    ASSERT_TRUE(button) << mode;
    const Ref<UILabel> name = button->transform()->Find("Label")->GetComponent<UILabel>();
    const std::optional<Rect> capitals = name->capitalsRect();
    ASSERT_TRUE(capitals) << mode;
    sizes.push_back(fmt::format("{} {:.1f}", name->text(), capitals->height));
    if (!first) first = capitals->height;
    EXPECT_NEAR(capitals->height, *first, 0.5f) << fmt::format("{}", fmt::join(sizes, ", "));
  }
}

TEST_F(MatchmakingJourney, LevelsOpenTheModesOneByOne) {
  Play(AtTheConnectScreen(), [](Game& game) {
    AwaitModes(game);
    game.WaitUntil("the modes", [] { return !ConnectScreenController::instance->guidedSteps->guidedStepsActive; });
    game.Screenshot("connect_modes_new_player");
    ExpectModeNamesAlike(game);
    EXPECT_TRUE(game.Sees("Level 2"));
    // A locked mode still says which mode it is.
    EXPECT_TRUE(game.Sees("Brawl"));
    EXPECT_FALSE(game.CanTap("FreeForAll"));
    EXPECT_EQ(MatchModeState::get_CurrentMode(), GameMode::kTeamFight);
  });
  Play(AtTheConnectScreen().WithLevel(4), [](Game& game) {
    AwaitModes(game);
    game.WaitUntil("the modes", [] { return !ConnectScreenController::instance->guidedSteps->guidedStepsActive; });
    game.Screenshot("connect_modes");
    ExpectModeNamesAlike(game);
    EXPECT_FALSE(game.Sees("Level 4"));
    EXPECT_FALSE(game.CanTap("Duel"));
    game.Tap("FreeForAll");
    AwaitModes(game);
    EXPECT_EQ(MatchModeState::get_CurrentMode(), GameMode::kFreeForAll);
    game.Screenshot("connect_free_for_all");
  });
  // Come at level 5 with nothing opened yet, the chosen first mode is open at once, and the modes still to be
  // revealed name no level under their covers.
  Play(AtTheConnectScreen().WithLevel(5), [](Game& game) {
    AwaitModes(game);
    ASSERT_TRUE(ConnectScreenController::instance->guidedSteps->guidedStepsActive);
    EXPECT_FALSE(game.Find("Modes/Buttons/TeamFight")->transform()->Find("Cover")->gameObject()->activeSelf());
    EXPECT_TRUE(game.CanTap("Modes/Buttons/TeamFight"));
    for (const char* level : {"Level 1", "Level 2", "Level 3", "Level 4"})
      EXPECT_FALSE(game.Sees(level)) << level;
    game.Screenshot("connect_modes_revealing");
  });
}

// The menu's two ways to play with others open two different screens: the local network's games, with a way to host
// one, and the online mode choice.
TEST_F(MatchmakingJourney, TheMenusLocalNetworkButtonOpensTheGamesOfTheNetworkAndOnlineTheModes) {
  Play(TrainedProfile(), [](Game& game) {
    // While the cover waits, the title ribbon already names the screen.
    const auto expectTheTitleUnder = [&](std::string_view cover, std::string_view title) {
      game.WaitUntil("the cover", [&] { return game.Scene() == "Connect" && game.Sees(cover); }, 30);
      game.LookAtScreen(cover);
      EXPECT_EQ(game.TextOf("Header/Title"), title) << "under \"" << cover << "\"";
    };
    StandInForTheNetworkPlayer();
    game.Tap("Local network");
    expectTheTitleUnder("Looking for games on this network", "Games on this network");
    game.WaitToSee("No games on this network yet. Create one, or wait for a friend's game to appear.");
    game.WaitToSee("Create room");
    EXPECT_FALSE(game.Find("Modes/QuickPlay")) << "the online mode choice is not this screen";
    EXPECT_FALSE(MatchType::Current().IsInternetMatch);
    game.Screenshot("menu_local_network");
    game.Back();
    game.WaitForScene("MainMenu");
    game.Tap("Online");
    expectTheTitleUnder("Loading the maps", "Team fight");
    AwaitModes(game);
    EXPECT_TRUE(game.CanTap("Modes/QuickPlay"));
    EXPECT_TRUE(MatchType::Current().IsInternetMatch);
  });
}

// The peaceful maps have a screen of their own, which the usual one leads to.
TEST_F(MatchmakingJourney, TheHangoutIsOneTapFromTheConnectScreen) {
  for (const auto& [width, height] : {std::pair{1280, 720}, std::pair{1024, 768}}) {
    Play(TrainedProfile().WithLevel(4).WithScreen(width, height), [=](Game& game) {
      game.Tap("Online");
      AwaitModes(game);
      game.Screenshot(fmt::format("connect_with_hangout_{}x{}", width, height));
      // The square buttons' captions stay inside their buttons.
      for (const char* button : {"Modes/Lan", "Modes/Browse", "Modes/Hangout"}) {
        EXPECT_TRUE(Outside(game, button, {std::string(button) + "/Label"}).empty()) << button;
      }
      game.Tap("Modes/Hangout");
      game.WaitUntil("the hangout", [] { return SceneLoader::get_ActiveSceneName() == "PeacefulConnect"; });
      AwaitModes(game);
      game.WaitToSee("Hangout");
      EXPECT_TRUE(MatchType::Current().OnPeacefulMap);
      EXPECT_EQ(MatchModeState::get_CurrentMode(), GameMode::kFreeForAll);
      EXPECT_TRUE(game.Sees("SUNNY COMMONS"));
      EXPECT_FALSE(game.Sees("MARKET TOWN")) << "only the peaceful maps";
      EXPECT_FALSE(game.CanTap("Modes/Hangout"));
      game.Screenshot(fmt::format("hangout_{}x{}", width, height));
      game.Tap("Header/Back");
      game.WaitUntil("the menu", [] { return SceneLoader::get_ActiveSceneName() == "MainMenu"; });
    });
  }
}

// However soon after the screen shows the player taps Hangout, the tap takes him there. While a newcomer is led to
// Quick Play the other ways into a match wait, and are not drawn meanwhile: what he sees answers his click.
TEST_F(MatchmakingJourney, TheFirstTapOnHangoutIsNeverLost) {
  const TestProfile newcomer = FreshProfile().Prepared([] {
    Storage::SetInt(TrainingState::kStepKey, static_cast<int>(TrainingStep::FirstMatches));
    PlayerPrefs::SetInt(NicknamePrompt::kConfirmedKey, 1);
  });
  for (const TestProfile& profile : {newcomer, TrainedProfile(), TrainedProfile().WithLevel(4)}) {
    Play(profile, [](Game& game) {
      StandInForTheNetworkPlayer();
      game.Tap("Online");
      game.WaitForScene("Connect");
      std::set<std::string> unanswered;
      const auto drawnButDead = [&] {
        for (const char* way : {"Modes/Hangout", "Modes/Lan", "Modes/Browse"}) {
          const Ref<GameObject> button = game.Find(way);
          if (button && button->GetComponent<UIWidget>()->isVisible() && !button->GetComponent<UIButton>()->isEnabled())
            unanswered.insert(way);
        }
      };
      game.WaitUntil(
          "Hangout",
          [&] {
            drawnButDead();
            return game.CanTap("Modes/Hangout");
          },
          30);
      EXPECT_EQ(fmt::format("{}", fmt::join(unanswered, ", ")), "") << "drawn while they answer no click";
      game.Tap("Modes/Hangout");
      game.WaitUntil("the hangout", [] { return SceneLoader::get_ActiveSceneName() == "PeacefulConnect"; }, 30);
    });
  }
}

// The hangout's maps have no sides, flags or points: the hangout offers no mode but its own, and its match takes the
// player in with a way out.
TEST_F(MatchmakingJourney, TheHangoutOffersNoOtherModeAndItsMatchTakesThePlayerIn) {
  Play(TrainedProfile().WithLevel(4), [](Game& game) {
    game.Tap("Online");
    AwaitModes(game);
    game.Tap("Modes/Hangout");
    game.WaitUntil("the hangout", [] { return SceneLoader::get_ActiveSceneName() == "PeacefulConnect"; });
    AwaitModes(game);
    for (const char* mode : {"Coop", "TeamFight", "LastStanding", "CaptureTheFlag", "CapturePoints", "Duel"})
      EXPECT_FALSE(game.CanTap(std::string("Modes/Buttons/") + mode)) << mode << " in the hangout";
    game.Screenshot("hangout_modes");
    game.Tap("LANTERN PIER");
    game.Tap("Modes/PlayMap");
    game.WaitUntil("the table's Play", [&] { return game.CanTap("Table/Play"); }, 120);
    // The table before play names the match as its HUD does.
    EXPECT_EQ(game.TextOf("Table/Window/Header/Title"), "Hangout");
    game.Screenshot("hangout_table");
    game.Tap("Table/Play");
    game.WaitUntil("the body", [] { return static_cast<bool>(PlayerController::Local()); });
    game.Wait(0.5f);
    game.Screenshot("hangout_match");
    EXPECT_TRUE(game.Sees("Hangout")) << "the HUD's name of the match";
    game.Back();
    game.WaitToSee("Paused");
  });
}

// A map that lacks the areas of the match's mode still gives the player a body, a view and a way out.
TEST_F(MatchmakingJourney, AMapWithoutTheModesAreasStillTakesThePlayerIn) {
  Play(TrainedProfile().StartingIn("Blank"), [](Game& game) {
    const ExpectedErrors missing("the player starts at PlayerSpawn");
    HostOnlineMatch(game, GameMode::kCapturePoints, "LanternPier");
    EnterPlay(game);
    game.Wait(0.5f);
    game.Screenshot("points_on_a_hangout_map");
    game.Back();
    game.WaitToSee("Paused");
  });
}

// On the smallest window the local network's games leave their back button whole, and a room of one's own starts on a
// map that the player may play.
TEST_F(MatchmakingJourney, TheLocalNetworksGamesFitTheSmallestWindowAndANewRoomStartsOnAnOpenMap) {
  Play(TrainedProfile().WithScreen(640, 360), [](Game& game) {
    StandInForTheNetworkPlayer();
    game.Tap("Local network");
    game.WaitToSee("Create room");
    game.Wait(0.5f);
    game.Screenshot("lan_games_640");
    const std::vector<std::string> overlaps = Overlapping(game, {"Header/Back", "Rooms/List"});
    EXPECT_TRUE(overlaps.empty()) << fmt::format("{}", fmt::join(overlaps, ", "));
    EXPECT_TRUE(game.CanTap("Header/Back")) << game.WhyNotTappable("Header/Back");
    // A newcomer's maps come in a new order each time, and the locked ones among them.
    for (int visit = 0; visit < 12; ++visit) {
      game.Tap("Create room");
      game.WaitUntil("the maps", [] { return !ConnectScreenController::instance->maps->layoutRunning; });
      game.Wait(0.3f);
      const Ref<ConnectScreenController> screen = ConnectScreenController::instance;
      ASSERT_TRUE(screen->maps->selectedMapCard);
      const Ref<MapEntry> map = MapCatalogue::Instance->FindById(screen->maps->selectedMapCard->mapId);
      ASSERT_TRUE(map);
      EXPECT_TRUE(map->IsUsable()) << MapCatalogue::GetEntryName(map) << " is chosen, and locked";
      EXPECT_TRUE(game.CanTap("Create")) << game.WhyNotTappable("Create");
      if (visit == 0) game.Screenshot("lan_create_640");
      game.Back();
      game.WaitToSee("Create room");
    }
  });
}

std::string ActivityOf(const std::string& mapName) {
  for (const Ref<MapCard>& card : FindObjectsOfType<MapCard>()) {
    if (card->mapName == mapName && card->activityLabel) return card->activityLabel->text();
  }
  return "";
}

// How busy a map is differs from mode to mode, and its card follows the mode shown.
TEST_F(MatchmakingJourney, AMapCardCountsThePlayersOfTheModeShown) {
  Play(AtTheConnectScreen().WithLevel(4), [](Game& game) {
    const int market = 101;
    OnlineDownloads::modeSettings["2"] = {{std::to_string(market), "20"}};
    OnlineDownloads::modeSettings["0"] = {{std::to_string(market), "1"}};
    AwaitModes(game);
    EXPECT_EQ(MatchModeState::get_CurrentMode(), GameMode::kTeamFight);
    game.WaitUntil("the team fight's count", [] { return ActivityOf("MarketTown") == "Lively"; });
    game.Tap("FreeForAll");
    AwaitModes(game);
    game.WaitUntil("the free-for-all's count", [] { return ActivityOf("MarketTown") == "A few players"; });
  });
}

// The chosen map's play button is worded for the card chosen: with "Any map" it plays any map, and a map's own card
// makes it play that map.
TEST_F(MatchmakingJourney, ThePlayButtonOfTheChosenMapSaysWhichMapItPlays) {
  Play(AtTheConnectScreen().WithLevel(4), [](Game& game) {
    AwaitModes(game);
    ASSERT_EQ(ConnectScreenController::instance->maps->get_SelectedMapId(), ConnectScreenController::kAnyMap);
    EXPECT_EQ(game.TextOf("Modes/PlayMap/Label"), "Play any map");
    game.Tap("MARKET TOWN");
    game.Wait(0.3f);
    EXPECT_EQ(game.TextOf("Modes/PlayMap/Label"), "Play this map");
    game.Screenshot("connect_play_this_map");
    game.Tap("Any map");
    game.Wait(0.3f);
    EXPECT_EQ(game.TextOf("Modes/PlayMap/Label"), "Play any map");
    game.Screenshot("connect_play_any_map");
  });
}

// The counts change on the server while the screen is open, and the card follows them.
TEST_F(MatchmakingJourney, AMapCardFollowsThePlayerCountsWhileTheScreenIsOpen) {
  std::string players = "1";
  server.backend().Intercept([&](const server::Request& request) -> std::optional<server::Reply> {
    if (!request.path.starts_with(protocol::kPlayerCountsPath)) return std::nullopt;
    return server::Reply(fmt::format(R"({{"2": {{"101": {}}}}})", players));
  });
  Play(AtTheConnectScreen().WithLevel(4), [&](Game& game) {
    AwaitModes(game);
    EXPECT_EQ(MatchModeState::get_CurrentMode(), GameMode::kTeamFight);
    game.WaitUntil("the first count", [] { return ActivityOf("MarketTown") == "A few players"; });
    game.OnServer([&](TestServer&) { players = "20"; });
    game.WaitUntil("the new count", [] { return ActivityOf("MarketTown") == "Lively"; }, 90);
    game.Screenshot("connect_counts_refreshed");
  });
}

bool InMatch() {
  return RoomNetwork::inRoom() && ItemManager::sharedManager && ItemManager::sharedManager->myNetworkPlayerObject &&
         MatchSceneInitializer::CurrentSetupObject;
}

std::string RoomName() {
  return RoomNetwork::room()->name();
}

// Between the training and the first level-up the screen leads a newcomer to quick play: a hand taps the first two
// maps that can be played, and a hint points at quick play. The hint stands clear of the map cards and holds back
// none of the other ways into a match; once the player has gone into a match it is not shown again.
TEST_F(MatchmakingJourney, ANewcomerIsShownTheMapsAndLedToQuickPlay) {
  const TestProfile newcomer = FreshProfile().StartingIn("Connect").Prepared([] {
    Storage::SetInt(TrainingState::kStepKey, static_cast<int>(TrainingStep::FirstMatches));
    PlayerPrefs::SetInt(NicknamePrompt::kConfirmedKey, 1);
  });
  Play(newcomer, [](Game& game) {
    game.WaitToSee("Team fight");
    ASSERT_FALSE(TrainingState::get_IsTrainingFinished());
    const auto handShown = [&] { return static_cast<bool>(game.Find("Modes/Hand")); };
    game.WaitUntil("the hand", handShown);
    // The button that the way leads to answers while the hand plays; the other ways wait.
    EXPECT_TRUE(game.CanTap("QuickPlay")) << game.WhyNotTappable("QuickPlay");
    EXPECT_FALSE(game.CanTap("Modes/Browse"));
    // Each map that the hand taps is chosen, and the hand rests on its picture, not over its name, how busy it is
    // or its badge.
    int framesOnAMap = 0;
    for (int frame = 0; handShown() && frame < 30 * 10; ++frame, game.Step()) {
      const Ref<MapCard> card = ConnectScreenController::instance->maps->selectedMapCard;
      if (!card || card->mapId == MapCard::kAnyMapId || card->titleLabels.empty()) continue;
      const Ref<GameObject> hand = game.Find("Modes/Hand/Sprite");
      const Ref<Transform> space = hand->transform()->root();
      Bounds handBox = hand->GetComponent<UIWidget>()->CalculateBounds(space);
      Bounds nameBox = card->titleLabels[0]->CalculateBounds(space);
      handBox.extents.z = nameBox.extents.z = 1;
      if (++framesOnAMap == 15) game.Screenshot("connect_newcomer_hand");
      ASSERT_FALSE(handBox.Intersects(nameBox))
          << "the hand covers the name of the map it chose, " << card->titleLabels[0]->text();
      for (const Ref<GameObject>& part : {card->detail, card->badge}) {
        if (!part || !part->activeInHierarchy()) continue;
        Bounds partBox = part->GetComponent<UIWidget>()->CalculateBounds(space);
        partBox.extents.z = 1;
        ASSERT_FALSE(handBox.Intersects(partBox)) << "the hand covers " << part->name() << " of the map it chose";
      }
    }
    EXPECT_GT(framesOnAMap, 0) << "the hand chose no map";
    game.WaitUntil("the hand to go", [&] { return !handShown(); });
    const Ref<ConnectScreenController> screen = ConnectScreenController::instance;
    ASSERT_TRUE(screen->maps->selectedMapCard);
    EXPECT_NE(screen->maps->get_SelectedMapId(), MapCard::kAnyMapId) << "the hand taps two maps";
    EXPECT_TRUE(screen->maps->selectedMapCard->map->IsUsable()) << "the hand led to a map still to be bought";
    // From the first frame that shows it, the hint keeps clear of the cards.
    game.WaitToSee("Click Quick Play\nto find a match");
    game.LookAtScreen("hint_first_frame");
    for (int frame = 0; frame < 15; ++frame, game.Step()) {
      for (const char* part : {"QuickPlay/View/Text", "QuickPlay/View/Pointer/Arrow"})
        ASSERT_TRUE(Overlapping(game, {"MapPanel/List", part}).empty())
            << part << " stands over the map cards " << frame << " frames after it came";
    }
    game.Screenshot("connect_newcomer_hint");
    for (const char* other : {"Modes/Lan", "Modes/Browse", "Modes/Hangout", "Modes/PlayMap", "QuickPlay"})
      EXPECT_TRUE(game.CanTap(other)) << other;
    StandInForTheNetworkPlayer();
    game.Tap("QuickPlay");
    game.WaitUntil("the match", InMatch, 60);
  });
  Play(newcomer, [](Game& game) {
    AwaitModes(game);
    game.WaitUntil("the guided steps",
                   [] { return !ConnectScreenController::instance->guidedSteps->guidedStepsActive; });
    game.Wait(1);
    EXPECT_FALSE(game.Sees("Click Quick Play\nto find a match")) << "the hint has done its work";
    EXPECT_TRUE(game.CanTap("Modes/Browse"));
  });
}

// A newcomer who taps Quick Play while the guided steps still play, the hand on its way to a map or the map just
// chosen, goes into a match with that one tap.
TEST_F(MatchmakingJourney, QuickPlayTappedWhileTheHandShowsTheMapsGoesIntoAMatch) {
  const TestProfile newcomer = FreshProfile().StartingIn("Connect").Prepared([] {
    Storage::SetInt(TrainingState::kStepKey, static_cast<int>(TrainingStep::FirstMatches));
    PlayerPrefs::SetInt(NicknamePrompt::kConfirmedKey, 1);
  });
  for (const float delay : {0.0f, 1.2f, 1.9f, 3.0f}) {
    Play(newcomer, [delay](Game& game) {
      game.WaitUntil("the hand", [&] { return static_cast<bool>(game.Find("Modes/Hand")); }, 30);
      game.Wait(delay);
      ASSERT_TRUE(ConnectScreenController::instance->guidedSteps->guidedStepsActive)
          << delay << " s after the hand came";
      StandInForTheNetworkPlayer();
      game.Tap("QuickPlay");
      game.WaitUntil("the match", InMatch, 60);
    });
  }
}

// Stopped partway, the guided steps hold no way into a match back; and a newcomer who does not wait for the hand,
// but presses Quick Play at once, finds the room service out of reach and cancels, has every way back once they end.
TEST_F(MatchmakingJourney, TheWaysThatTheGuidedStepsHoldBackComeBackWhenTheyStop) {
  const TestProfile newcomer =
      FreshProfile().StartingIn("Connect").OnServer({.host = "127.0.0.1", .httpPort = 9, .roomPort = 9}).Prepared([] {
        Storage::SetInt(TrainingState::kStepKey, static_cast<int>(TrainingStep::FirstMatches));
        PlayerPrefs::SetInt(NicknamePrompt::kConfirmedKey, 1);
      });
  // Stopped partway, as when the screen's object is put away while the hand plays, the steps hold nothing back.
  Play(newcomer, [](Game& game) {
    game.WaitUntil("the hand", [&] { return static_cast<bool>(game.Find("Modes/Hand")); }, 30);
    const Ref<ConnectScreenController> screen = ConnectScreenController::instance;
    EXPECT_FALSE(game.CanTap("Modes/Browse"));
    screen->guidedSteps->StopCoroutine(&ConnectGuidedSteps::GuidedStepsRoutine);
    game.Wait(0.5f);
    EXPECT_FALSE(screen->guidedSteps->guidedStepsActive);
    EXPECT_FALSE(game.Find("Modes/Hand")) << "the hand stays where the steps stopped";
    for (const char* other : {"Modes/Lan", "Modes/Browse", "Modes/Hangout", "Modes/PlayMap"})
      EXPECT_TRUE(game.CanTap(other)) << other << ": " << game.WhyNotTappable(other);
    // Put away and brought back, the screen takes the steps up again, and they hold the other ways back again.
    screen->gameObject()->SetActive(false);
    game.Step();
    screen->gameObject()->SetActive(true);
    game.WaitUntil("the steps again", [&] { return screen->guidedSteps->guidedStepsActive; }, 5);
    EXPECT_FALSE(game.CanTap("Modes/Browse"));
  });
  Play(newcomer, [](Game& game) {
    game.WaitUntil("the hand", [&] { return static_cast<bool>(game.Find("Modes/Hand")); }, 30);
    const Ref<ConnectScreenController> screen = ConnectScreenController::instance;
    EXPECT_FALSE(game.CanTap("Modes/Browse"));
    game.Tap("QuickPlay");
    game.WaitToSee("Cannot reach the server. Trying again...", 60);
    game.Tap("Cancel");
    game.WaitUntil("the window's end", [&] { return !game.Sees("Connecting..."); });
    game.WaitUntil("the guided steps' end", [&] { return !screen->guidedSteps->guidedStepsActive; }, 30);
    game.Wait(0.5f);
    game.Screenshot("connect_newcomer_after_cancel");
    for (const char* other : {"Modes/Lan", "Modes/Browse", "Modes/Hangout", "Modes/PlayMap", "QuickPlay"})
      EXPECT_TRUE(game.CanTap(other)) << other << ": " << game.WhyNotTappable(other);
  });
}

// The first player finds no room in three requests and creates one, which the second then finds. The filtered lobby
// matches rooms by a filter, so any map will do; the plain one by equal properties, the map and the match's length
// among them, so there both choose one map.
void PressQuickPlay(Game& game, bool filteredLobby) {
  MatchTravel::usesFilteredLobby = filteredLobby;
  if (filteredLobby) return game.Tap("QuickPlay");
  game.Tap("MARKET TOWN");
  game.Tap("Modes/PlayMap");
}

std::vector<Journey::Player> MatchmakingJourney::QuickPlayers(bool filteredLobby) {
  const auto first = [filteredLobby](Game& game) {
    AwaitModes(game);
    PressQuickPlay(game, filteredLobby);
    game.WaitUntil("a room", RoomNetwork::inRoom, 60);
    ASSERT_TRUE(ConnectScreenController::instance);
    EXPECT_EQ(ConnectScreenController::instance->joinAttempt, 2) << "the room was created before the third request";
    game.WaitUntil("the match", InMatch, 60);
    EXPECT_NE(game.Scene(), "Connect");
    game.Cue("first in", RoomName());
    game.WaitUntil("the second player", [] { return RoomNetwork::otherPlayers().size() == 1; });
    if (filteredLobby) game.Screenshot("quick_play_match");
    // Each is his account in the room by the service's word, which his ticket earned.
    EXPECT_EQ(AccountInRoom(RoomNetwork::otherPlayers().front()), game.AwaitCue("met"));
    game.Cue("checked", OnlineServices::Instance->AccountId);
  };
  const auto second = [filteredLobby](Game& game) {
    const std::string room = game.AwaitCue("first in");
    AwaitModes(game);
    PressQuickPlay(game, filteredLobby);
    game.WaitUntil("the match", InMatch, 60);
    EXPECT_EQ(RoomName(), room);
    game.WaitUntil("the first player", [] { return RoomNetwork::otherPlayers().size() == 1; });
    game.Cue("met", OnlineServices::Instance->AccountId);
    EXPECT_EQ(AccountInRoom(RoomNetwork::otherPlayers().front()), game.AwaitCue("checked"));
  };
  return {{AtTheConnectScreen(), first}, {AtTheConnectScreen(), second}};
}

TEST_F(MatchmakingJourney, TwoPlayersWhoPressQuickPlayMeetInOneRoom) {
  PlayTogether(QuickPlayers(true));
}

TEST_F(MatchmakingJourney, TwoPlayersWhoPressQuickPlayMeetInThePlainLobbyToo) {
  PlayTogether(QuickPlayers(false));
}

TEST_F(MatchmakingJourney, ALockedRoomRefusesAWrongPasswordAndCostsNothing) {
  const auto host = [](Game& game) {
    AwaitModes(game);
    game.Tap("Modes/Browse");
    game.WaitToSee("Create room");
    game.Screenshot("connect_rooms_empty");
    game.Tap("Rooms/Create");
    game.Tap("RoomName");
    game.Type("Fort Knox");
    // The button tells an open room from a locked one before it is made.
    const auto lockShown = [&game] {
      const Ref<GameObject> icon = game.Find("Bar/Password/Icon");
      return icon ? icon->GetComponent<UISprite>()->spriteName() : std::string();
    };
    EXPECT_EQ(game.TextOf("Bar/Password"), "Password");
    EXPECT_EQ(lockShown(), "unlock");
    game.Tap("Bar/Password");
    game.Tap("RoomPassword/Window/Body/Input");
    game.Type("secret");
    game.Screenshot("connect_room_password");
    game.Tap("RoomPassword/Window/Body/Ok");
    game.Screenshot("connect_create");
    EXPECT_EQ(game.TextOf("Bar/Password"), "Locked");
    EXPECT_EQ(lockShown(), "lock");
    game.Tap("Bar/Go");
    game.WaitUntil("the match", InMatch, 60);
    const Ref<Room> room = RoomNetwork::room();
    EXPECT_TRUE(room->hasPassword());
    EXPECT_EQ(room->customProperties().Get(ConnectScreenController::PasswordKey, std::string()),
              ConnectScreenController::kLockedMarker);
    EXPECT_EQ(room->customProperties().Get(ConnectScreenController::RoomKindKey, 0), 3);
    game.Cue("hosted");
    game.WaitUntil("the guest", [] { return RoomNetwork::otherPlayers().size() == 1; });
    game.AwaitCue("met");
  };
  const auto guest = [](Game& game) {
    game.AwaitCue("hosted");
    const int coins = game.Coins();
    AwaitModes(game);
    game.Tap("Modes/Browse");
    game.WaitToSee("Fort Knox");
    const Ref<GameObject> row = game.Find("Rooms/List/View/Grid/Room0");
    ASSERT_TRUE(row);
    EXPECT_TRUE(row->transform()->Find("Locked")->gameObject()->activeInHierarchy());
    EXPECT_FALSE(row->transform()->Find("Open")->gameObject()->activeInHierarchy());
    game.Screenshot("connect_rooms");
    game.Tap("Fort Knox");
    game.WaitToSee("Locked room");
    // The window itself says what it asks for, and the notice that it is locked stands clear of it.
    EXPECT_TRUE(game.Sees("Ask the player who made it for its password"));
    game.Wait(0.5f);
    EXPECT_TRUE(game.Sees("This room is locked: enter its password"));
    game.Screenshot("connect_locked_room");
    game.Type("guess");
    game.Tap("JoinPassword/Window/Body/Join");
    game.WaitToSee("Fort Knox");
    // Back on the list, the refusal says why.
    game.WaitToSee("That password is wrong");
    // It is read at full strength from the start and for seconds after, not in a fade that peaks and goes.
    const auto wrongPasswordAlpha = [&] {
      const Ref<GameObject> notice = game.Find("Notices/WrongPassword");
      const Ref<UILabel> label = notice ? notice->GetComponentInChildren<UILabel>() : nullptr;
      return label && label->isVisible() ? label->finalAlpha() : 0.f;
    };
    game.Wait(0.5f);
    EXPECT_GT(wrongPasswordAlpha(), 0.95f) << "half a second after the refusal";
    game.Screenshot("connect_wrong_password");
    game.Wait(4.5f);
    EXPECT_TRUE(game.Sees("That password is wrong"));
    EXPECT_GT(wrongPasswordAlpha(), 0.95f) << "five seconds after the refusal";
    EXPECT_FALSE(RoomNetwork::inRoom());
    EXPECT_EQ(game.Coins(), coins);
    game.Tap("Fort Knox");
    game.WaitToSee("Locked room");
    game.Type("secret");
    game.Tap("JoinPassword/Window/Body/Join");
    game.WaitUntil("the match", InMatch, 60);
    EXPECT_EQ(RoomName(), "Fort Knox");
    EXPECT_EQ(game.Coins(), coins);
    game.WaitUntil("the host", [] { return RoomNetwork::otherPlayers().size() == 1; });
    game.Cue("met");
  };
  PlayTogether({{AtTheConnectScreen(), host}, {AtTheConnectScreen(), guest}});
}

// Two players press quick play in one frame: each finds no room in its three requests, but the room is created in the
// same request as the last look, so the later of the two lands in the room of the earlier, on its map.
TEST_F(MatchmakingJourney, TwoPlayersWhoPressQuickPlayAtOnceEndInOneMatchOnOneMap) {
  const auto player = [](std::string me, std::string other) {
    return [me, other](Game& game) {
      AwaitModes(game);
      QuickPlayWith(game, me, other);
      game.Cue(me + " met");
      game.AwaitCue(other + " met");
    };
  };
  PlayTogether({{AtTheConnectScreen(), player("first", "second")}, {AtTheConnectScreen(), player("second", "first")}});
}

bool InLanMatch() {
  return Network::peerType() != NetworkPeerType::Disconnected && ItemManager::sharedManager &&
         ItemManager::sharedManager->myNetworkPlayerObject && MatchSceneInitializer::CurrentSetupObject;
}

TEST_F(MatchmakingJourney, ALocalHostIsHeardAndJoined) {
  const auto host = [](Game& game) {
    AwaitModes(game);
    game.Tap("Modes/Lan");
    game.Tap("Rooms/Create");
    EXPECT_FALSE(game.Find("Bar/Password"));
    game.Tap("RoomName");
    game.Type("Garage");
    game.Tap("Bar/Go");
    game.WaitUntil("the match", InLanMatch, 60);
    EXPECT_TRUE(Network::isServer());
    game.Cue("hosting");
    game.WaitUntil("the guest", [] { return Network::connections().size() == 1; });
    game.AwaitCue("joined");
  };
  const auto guest = [](Game& game) {
    game.AwaitCue("hosting");
    AwaitModes(game);
    game.Tap("Modes/Lan");
    game.WaitToSee("Garage");
    // The host sits at the match table, and counts.
    game.WaitToSee("1/10");
    game.Screenshot("connect_local_games");
    EXPECT_EQ(ConnectScreenController::instance->localGames->shownLanGames.size(), 1u);
    game.Tap("Garage");
    game.WaitUntil("the match", InLanMatch, 60);
    EXPECT_TRUE(Network::isClient());
    EXPECT_EQ(PlayerPrefs::GetString(ConnectScreenController::kLocalMinutesPrefKey, ""), "4");
    game.Cue("joined");
  };
  PlayTogether({{AtTheConnectScreen(), host}, {AtTheConnectScreen(), guest}});
}

// A host that announces a map this game does not know, or a length that is no number.
void HearStrangeHosts() {
  const Ref<LanDiscovery> listener = FindObjectOfType<LanDiscovery>();
  const Ref<LanDiscovery> stranger = GameObject::Create("Stranger")->AddComponent<LanDiscovery>();
  stranger->playerCount = 1;
  stranger->maxPlayers = 10;
  stranger->mode = MatchModeState::get_CurrentMode();
  stranger->gameName = "Nowhere";
  stranger->mapName = "NoSuchMap";
  stranger->matchLengthText = "4";
  ASSERT_TRUE(listener->Receive("127.0.0.71", stranger->BuildAnnouncement()));
  stranger->gameName = "Forever";
  stranger->mapName = "MarketTown";
  stranger->matchLengthText = "ever";
  ASSERT_TRUE(listener->Receive("127.0.0.72", stranger->BuildAnnouncement()));
}

TEST_F(MatchmakingJourney, ALocalGameOnAnUnknownMapJoinsNothingAndALengthThatIsNoNumberIsTheModes) {
  Play(AtTheConnectScreen(), [](Game& game) {
    AwaitModes(game);
    game.Tap("Modes/Lan");
    HearStrangeHosts();
    game.WaitToSee("Nowhere");
    game.WaitToSee("Forever");
    game.Tap("Nowhere");
    game.Wait(1);
    EXPECT_EQ(PlayerPrefs::GetString(ConnectScreenController::kLastMapPrefKey, ""), "");
    EXPECT_EQ(game.Scene(), "Connect");
    game.Tap("Forever");
    EXPECT_EQ(PlayerPrefs::GetString(ConnectScreenController::kLastMapPrefKey, ""), "MarketTown");
    EXPECT_EQ(PlayerPrefs::GetString(ConnectScreenController::kLocalMinutesPrefKey, ""),
              std::to_string(ConnectScreenController::DefaultMatchMinutes(MatchModeState::get_CurrentMode())));
  });
}

void HostLockedRoom(Game& game, const std::string& name, const std::string& password) {
  AwaitModes(game);
  game.Tap("Modes/Browse");
  game.Tap("Rooms/Create");
  game.Tap("RoomName");
  game.Type(name);
  game.Tap("Bar/Password");
  game.Tap("RoomPassword/Window/Body/Input");
  game.Type(password);
  game.Tap("RoomPassword/Window/Body/Ok");
  game.Tap("Bar/Go");
  game.WaitUntil("the match", InMatch, 60);
}

TEST_F(MatchmakingJourney, AFriendsLockedMatchIsJoinedWithItsPassword) {
  const auto host = [](Game& game) {
    HostLockedRoom(game, "Den", "pw");
    const int mapId = RoomNetwork::room()->customProperties().Get(ConnectScreenController::MapIdKey, 0);
    const int code = ConnectScreenController::connectTier * 10 + MatchModeState::get_CurrentMode();
    game.Cue("hosted", fmt::format("{} {}", code, mapId));
    game.WaitUntil("the friend", [] { return RoomNetwork::otherPlayers().size() == 1; });
    game.AwaitCue("met");
  };
  const auto friendOfHost = [](Game& game) {
    const std::vector<std::string> match = Text::Split(game.AwaitCue("hosted"), ' ');
    game.WaitUntil("the window", [] { return static_cast<bool>(MatchConnectWindowLocalized::Instance); });
    MatchConnectWindowLocalized::Instance->JoinFriendMatch(std::stoi(match[0]), "Den", match[1]);
    game.WaitToSee("This room is locked: enter its password");
    game.Type("guess");
    game.Tap("Password/Join");
    game.WaitToSee("Wrong password");
    game.Screenshot("friend_match_password");
    EXPECT_FALSE(RoomNetwork::inRoom());
    game.Tap("Password/Input");
    for (int letter = 0; letter < 5; ++letter)
      game.Press(KeyCode::Backspace);
    game.Type("pw");
    game.Tap("Password/Join");
    game.WaitUntil("the match", InMatch, 60);
    EXPECT_EQ(RoomName(), "Den");
    EXPECT_EQ(MatchModeState::get_CurrentMode(), GameMode::kTeamFight);
    game.WaitUntil("the host", [] { return RoomNetwork::otherPlayers().size() == 1; });
    game.Cue("met");
  };
  PlayTogether({{AtTheConnectScreen(), host}, {TrainedProfile().StartingIn("Blank"), friendOfHost}});
}

// A first connection that gets no answer does not end the join: the window tries again after a pause, and gets in.
TEST_F(MatchmakingJourney, AFriendsMatchIsJoinedThoughTheFirstConnectionFails) {
  const auto host = [](Game& game) {
    AwaitModes(game);
    game.Tap("Modes/Browse");
    game.Tap("Rooms/Create");
    game.Tap("RoomName");
    game.Type("Porch");
    game.Tap("Bar/Go");
    game.WaitUntil("the match", InMatch, 60);
    const int mapId = RoomNetwork::room()->customProperties().Get(ConnectScreenController::MapIdKey, 0);
    const int code = ConnectScreenController::connectTier * 10 + MatchModeState::get_CurrentMode();
    game.Cue("hosted", fmt::format("{} {}", code, mapId));
    game.WaitUntil("the friend", [] { return RoomNetwork::otherPlayers().size() == 1; });
    game.AwaitCue("met");
  };
  const auto friendOfHost = [](Game& game) {
    const std::vector<std::string> match = Text::Split(game.AwaitCue("hosted"), ' ');
    game.WaitUntil("the window", [] { return static_cast<bool>(MatchConnectWindowLocalized::Instance); });
    // The first connection goes where nobody answers, as a lost handshake would.
    const uint16_t port = NetworkSettings::roomPort;
    NetworkSettings::roomPort = 9;
    MatchConnectWindowLocalized::Instance->JoinFriendMatch(std::stoi(match[0]), "Porch", match[1]);
    game.Wait(1);
    NetworkSettings::roomPort = port;
    game.WaitUntil("the match", InMatch, 60);
    EXPECT_EQ(RoomName(), "Porch");
    game.WaitUntil("the host", [] { return RoomNetwork::otherPlayers().size() == 1; });
    game.Cue("met");
  };
  PlayTogether({{AtTheConnectScreen(), host}, {TrainedProfile().StartingIn("Blank"), friendOfHost}});
}

// Come from the menu, the screen shows the level bar; the back button and a priced map's notice stand clear of it
// and of the match buttons.
TEST_F(MatchmakingJourney, TheBackButtonAndTheMapNoticeStandClearOfTheLevelBar) {
  {
    Play(TrainedProfile().WithLevel(5), [](Game& game) {
      game.WaitForScene("MainMenu");
      game.Tap("Online");
      AwaitModes(game);
      game.WaitUntil("the level bar", [] { return ExperienceController::Instance->IsLevelBarShown(); }, 5);
      const Vector2 middle(Screen::width() / 2.f, Screen::height() / 2.f);
      for (int turn = 0; turn < 8 && !game.CanTap("CLOCKWORK KEEP"); ++turn) {
        game.Scroll(middle, -2);
        game.Wait(0.5f);
      }
      game.Tap("CLOCKWORK KEEP");
      game.WaitToSee("Buy this map to play it");
      const std::vector<std::string> overlaps = Overlapping(
          game, {"LevelBar", "Header/Back", "Header/Title", "Modes/MapLock", "Modes/BuyMap", "Modes/Browse"});
      EXPECT_TRUE(overlaps.empty()) << fmt::format("{}", fmt::join(overlaps, ", "));
      EXPECT_TRUE(game.CanTap("Header/Back"));
      game.Screenshot("connect_level_bar");
    });
  }
  // The list of rooms starts below the back button, on either shape of screen.
  for (const auto& [width, height] : {std::pair{1280, 720}, std::pair{1024, 768}}) {
    Play(TrainedProfile().WithLevel(5).WithScreen(width, height), [](Game& game) {
      game.WaitForScene("MainMenu");
      game.Tap("Online");
      AwaitModes(game);
      game.Tap("Modes/Browse");
      game.WaitToSee("Create room");
      game.Wait(0.5f);
      const std::vector<std::string> overlaps = Overlapping(game, {"Header/Back", "Rooms/List"});
      EXPECT_TRUE(overlaps.empty()) << fmt::format("{}", fmt::join(overlaps, ", "));
      EXPECT_TRUE(game.CanTap("Header/Back")) << game.WhyNotTappable("Header/Back");
      game.Screenshot(fmt::format("connect_rooms_back_{}", Screen::width()));
      game.Tap("Header/Back");
      AwaitModes(game);
    });
  }
}

TEST_F(MatchmakingJourney, APricedMapIsBoughtOnceWithCoins) {
  Play(AtTheConnectScreen().WithCoins(20), [](Game& game) {
    AwaitModes(game);
    game.Tap("CLOCKWORK KEEP");
    game.WaitToSee("Buy this map to play it");
    EXPECT_FALSE(game.CanTap("Modes/PlayMap"));
    game.Screenshot("connect_priced_map");
    game.Tap("Modes/BuyMap");
    EXPECT_EQ(game.Coins(), 5);
    game.WaitUntil("the map to open", [&] { return game.CanTap("Modes/PlayMap"); });
    EXPECT_FALSE(game.Sees("Buy this map to play it"));
    EXPECT_TRUE(MapCatalogue::Instance->FindByName("ClockworkKeep")->IsUsable());
    game.Tap("CORAL STATION");
    game.WaitToSee("Buy this map to play it");
    game.Tap("Modes/BuyMap");
    EXPECT_EQ(game.Coins(), 5);
    EXPECT_FALSE(MapCatalogue::Instance->FindByName("CoralStation")->IsUsable());
  });
}

TEST_F(MatchmakingJourney, LastStandingIsBoughtOnceWithCoinsAndCaptureTheFlagWaitsForMore) {
  const TestProfile profile = AtTheConnectScreen().WithLevel(10).WithCoins(80);
  Play(profile, [](Game& game) {
    AwaitModes(game);
    game.Tap("Modes/Buttons/LastStanding");
    game.WaitToSee("Unlock this mode");
    EXPECT_FALSE(game.CanTap("QuickPlay"));
    EXPECT_FALSE(game.CanTap("Modes/Browse"));
    EXPECT_EQ(game.TextOf("Modes/BuyMode/Price/Label"), "75");
    game.Screenshot("connect_buy_mode");
    game.Tap("Modes/BuyMode");
    EXPECT_EQ(game.Coins(), 5);
    game.WaitUntil("the match buttons", [&] { return game.CanTap("QuickPlay"); });
    EXPECT_FALSE(game.Sees("Unlock this mode"));
    // Too few coins for the price open the bank on its coins, saying how many are lacking, and cost nothing.
    game.Tap("Modes/Buttons/CaptureTheFlag");
    EXPECT_EQ(game.TextOf("Modes/BuyMode/Price/Label"), "100");
    game.Tap("Modes/BuyMode");
    game.Wait(0.5f);
    EXPECT_EQ(game.Find("CoinList")->GetComponent<UIWidget>()->alpha(), 1.f) << "the bank opens on another tab";
    EXPECT_TRUE(game.Sees("You need 95 more coins for that"));
    EXPECT_EQ(game.Coins(), 5);
    EXPECT_FALSE(ModeAccess::IsModeBought(GameMode::kCaptureTheFlag));
  });
  Play(profile, [](Game& game) {
    AwaitModes(game);
    EXPECT_TRUE(ModeAccess::IsModeBought(GameMode::kLastStanding));
    game.Tap("Modes/Buttons/LastStanding");
    game.WaitUntil("the match buttons", [&] { return game.CanTap("QuickPlay"); });
  });
}

// A mode not yet bought has its buy button and price where the match buttons are: a priced map chosen meanwhile adds
// no buy-map button over it, and the price stays clear of the map cards. Once the mode is bought, the map's own
// notice and buy button come back in place of its play button.
TEST_F(MatchmakingJourney, APricedMapInAModeNotBoughtLeavesTheModesBuyButtonClear) {
  Play(AtTheConnectScreen().WithLevel(10).WithCoins(120), [](Game& game) {
    AwaitModes(game);
    game.Tap("Modes/Buttons/CaptureTheFlag");
    game.WaitToSee("Unlock this mode");
    game.Tap("CLOCKWORK KEEP");
    game.Wait(0.5f);
    game.LookAtScreen("priced_map_in_a_mode_not_bought");
    EXPECT_FALSE(game.Sees("Buy this map to play it"));
    EXPECT_FALSE(game.CanTap("Modes/BuyMap"));
    EXPECT_TRUE(game.CanTap("Modes/BuyMode"));
    EXPECT_EQ(Overlapping(game, {"Modes/BuyMode", "MapPanel/List"}), std::vector<std::string>{});
    game.Tap("Modes/BuyMode");
    EXPECT_EQ(game.Coins(), 20);
    game.WaitToSee("Buy this map to play it");
    EXPECT_TRUE(game.CanTap("Modes/BuyMap"));
    EXPECT_FALSE(game.CanTap("Modes/PlayMap"));
    EXPECT_FALSE(game.Sees("Unlock this mode"));
  });
}

TEST_F(MatchmakingJourney, ALostServerIsAskedForAgainUntilAMinuteHasPassed) {
  Play(AtTheConnectScreen(), [](Game& game) {
    AwaitModes(game);
    game.Tap("QuickPlay");
    game.WaitUntil("the match", InMatch, 60);
    const std::string map = game.Scene();
    game.OnServer([](TestServer& server) { server.Stop(); });
    game.WaitToSee("Reconnecting");
    const double lost = Clock::Seconds();
    game.Screenshot("connect_lost_server");
    game.WaitUntil("the menu", [&] { return game.Scene() != map; }, 90);
    const double waited = Clock::Seconds() - lost;
    EXPECT_GT(waited, 55);
    EXPECT_LT(waited, 70);
    game.WaitForScene("Connect");
    EXPECT_EQ(PlayerOptions::get_MatchesPlayed(), 1) << "the matches come back from are not counted";
  });
}

// The server comes back without the room: asking for it by name is refused five times, 3 s apart, and then the player
// is taken to a room on the same map after a short count-down.
TEST_F(MatchmakingJourney, ARoomThatIsGoneAfterALossIsLeftForAnotherOnItsMap) {
  Play(AtTheConnectScreen(), [](Game& game) {
    AwaitModes(game);
    game.Tap("QuickPlay");
    game.WaitUntil("the match", InMatch, 60);
    const std::string map = game.Scene();
    const std::string room = RoomName();
    game.OnServer([](TestServer& server) { server.Stop(); });
    game.WaitToSee("Reconnecting");
    game.Wait(4);
    game.OnServer([](TestServer& server) { server.Start(); });
    const double back = Clock::Seconds();
    game.WaitToSee("That match is gone. Finding another...", 30);
    EXPECT_GT(Clock::Seconds() - back, 12) << "the room was asked for by name fewer than five times";
    game.WaitUntil("another room", [&] { return RoomNetwork::inRoom() && RoomName() != room; }, 30);
    game.WaitUntil("the match", InMatch, 30);
    EXPECT_EQ(game.Scene(), map);
  });
}

// The processor time of every thread of the process, which a busy machine's waits for a core leave alone: a map's
// baking runs on workers of its own.
double ProcessMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1000 + static_cast<double>(now.tv_nsec) / 1e6;
}

int ModeOfCategory(int category) {
  if (category == MapCategory::kPeaceful) return GameMode::kFreeForAll;
  if (category == MapCategory::kDuel) return GameMode::kDuel;
  return category;
}

// Every map of the catalogue, in every mode that lists it, on the service's stand-in so that no server is needed.
// A map's loading takes up to some 350 ms of processor time, and 1 s under the sanitizers; the first the most.
constexpr double kMapLoadMilliseconds = 1000.0 * kSanitizerSlowdown;
TEST_F(MatchmakingJourney, EveryMapLoadsQuicklyInEachOfItsModes) {
  Play(TrainedProfile().StartingIn("Blank").WithLevel(10), [](Game& game) {
    StandInForTheNetworkPlayer();
    game.WaitUntil("the catalogue", [] { return MapCatalogue::Instance && !MapCatalogue::Instance->maps.empty(); });
    game.WaitUntil("the weapons", [] { return !ItemManager::sharedManager->pendingLoads; });
    RoomNetwork::autoJoinLobby = false;
    RoomNetwork::set_offlineMode(true);
    std::set<std::string> pictured;
    for (const MapList& list : MapCatalogue::Instance->mapLists) {
      for (const Ref<MapEntry>& map : list.maps) {
        const std::string scene = MapCatalogue::GetEntryName(map);
        SCOPED_TRACE(fmt::format("{} in category {}", scene, list.categoryId));
        MatchType::Current().OnPeacefulMap = list.categoryId == MapCategory::kPeaceful;
        ConnectScreenController::MarkOnlineMatch(ModeOfCategory(list.categoryId));
        MatchModeState::set_CurrentMode(ModeOfCategory(list.categoryId));
        game.WaitUntil("the service", [] {
          const ClientState state = RoomNetwork::connectionStateDetailed();
          return state == ClientState::ConnectedToMaster || state == ClientState::JoinedLobby;
        });
        const int mode = ModeOfCategory(list.categoryId);
        ConnectScreenController::CreateRoom("", ConnectScreenController::DefaultRoomSize(mode), map->id,
                                            ConnectScreenController::DefaultMatchMinutes(mode), "");
        game.WaitUntil("the room", RoomNetwork::inRoom);
        ConnectScreenController::LoadItemsForMap(scene);
        const double start = ProcessMilliseconds();
        SceneLoader::get_Instance()->LoadScene(scene);
        game.Step();
        const double took = ProcessMilliseconds() - start;
        game.WaitForScene(scene);
        EXPECT_LT(took, kMapLoadMilliseconds) << took << " ms of processor time";
        game.WaitUntil("the set-up", InMatch);
        if (pictured.insert(scene).second) {
          game.Screenshot("map_" + scene);
          // The map as the player first sees it, from a spawn point; a duel waits for its opponent first.
          if (mode != GameMode::kDuel) {
            EnterPlay(game);
            game.Screenshot("map_" + scene + "_play");
          }
        }
        SceneLoader::get_Instance()->LoadScene("Blank");
        game.WaitForScene("Blank");
        RoomNetwork::LeaveRoom();
        game.WaitUntil("the room to go", [] { return !RoomNetwork::inRoom(); });
      }
    }
    EXPECT_EQ(pictured.size(), MapCatalogue::Instance->maps.size());
  });
}

// A notice slides in at the top of the screen, over the connect screen's title: it waits until the screen is left.
TEST_F(MatchmakingJourney, ANoticeWaitsUntilTheScreenIsLeft) {
  Play(AtTheConnectScreen().WithLevel(2), [](Game& game) {
    AwaitModes(game);
    PopupWindow::ShowNoticeWithDetail("Quest done", "Win a match", "");
    game.Wait(4);
    EXPECT_FALSE(game.Sees("Quest done")) << "a notice slid over the screen's title";
    EXPECT_TRUE(game.Sees("Team fight"));
    game.Back();
    game.WaitToSee("Quest done", 10);
  });
}

// A player who has played enough by the end of a match is asked for a rating on the connect screen they come back to,
// a second after it has settled; the rating dialog, not another popup, comes first.
TEST_F(MatchmakingJourney, BackFromAMatchTheConnectScreenAsksForTheRatingThatCameDue) {
  Play(TrainedProfile().WithLevel(4), [](Game& game) {
    AwaitMenu(game);
    game.Tap("Online");
    game.WaitForScene("Connect");
    game.Wait(1);
    EXPECT_FALSE(game.Sees("How do you like the game?"));
    game.Tap("QuickPlay");
    game.WaitUntil("the match", [&] { return game.Scene() != "Connect" && game.CanTap("Play"); }, 60);
    game.Tap("Play");
    game.WaitUntil("the body", [] { return static_cast<bool>(PlayerController::Local()); });
    // As the match's experience reaches what the prompt waits for.
    RatingPromptState::SetPending(true);
    const Ref<MatchNetworkPlayer> me = ItemManager::sharedManager->myNetworkPlayer;
    RunTheClockAlone(game);
    game.WaitUntil("the end of the match", [&] { return me->matchEnded; }, 400);
    game.WaitUntil("the result's Continue", [&] { return game.CanTap("Continue"); }, 10);
    game.Back();
    game.WaitUntil("the table's way back", [&] { return game.CanTap("Table/Leave"); }, 10);
    game.Tap("Table/Leave");
    game.WaitForScene("Connect", 30);
    game.WaitUntil("the screen to settle", [] {
      return ConnectScreenController::instance && ConnectScreenController::instance->get_StartupFinished();
    });
    EXPECT_TRUE(PopupQueue::popupShown);
    EXPECT_FALSE(game.Sees("How do you like the game?"));
    game.WaitToSee("How do you like the game?", 2);
    EXPECT_TRUE(RatingDialog::isShowing);
    EXPECT_FALSE(MatchModeState::returningFromMatch);
    game.Screenshot("connect_rating_after_match");
    game.Back();
    game.WaitUntil("the dialog to close", [] { return !RatingDialog::isShowing; }, 2);
    EXPECT_TRUE(game.CanTap("QuickPlay"));
  });
}

// The end of a match asked for an offer, and the connect screen's offers are on: the screen gives the offer the
// configured seconds before its guided steps begin and its busy overlay goes. With the offers off it does not wait.
TEST_F(MatchmakingJourney, TheConnectScreenWaitsForAnOfferThatAMatchAskedFor) {
  for (const bool offersOn : {true, false}) {
    Play(TrainedProfile().WithLevel(4), [offersOn](Game& game) {
      AwaitMenu(game);
      ConfigStore::get_Instance()->Install(fmt::format(
          R"({{"availability": {{"enabled": true, "minimumMinutes": 0}}, "devices": {{"enabled": true}},
               "ads": {{"connectScreen": {{"enabled": {}, "delaySeconds": 4, "intervalMinutes": 0, "limit": 5}}}}}})",
          offersOn));
      ASSERT_EQ(PromoRules::GetEventReasonText().empty(), offersOn) << PromoRules::GetEventReasonText();
      MatchModeState::eventRefreshPending = true;
      game.Tap("Online");
      game.WaitForScene("Connect");
      const double opened = Clock::Seconds();
      game.WaitUntil(
          "the start-up's end",
          [] { return ConnectScreenController::instance && ConnectScreenController::instance->get_StartupFinished(); },
          10);
      const double waited = Clock::Seconds() - opened;
      if (offersOn) {
        EXPECT_GE(waited, 4);
        EXPECT_LT(waited, 6);
      } else {
        EXPECT_LT(waited, 2);
      }
      EXPECT_FALSE(MatchModeState::eventRefreshPending);
    });
  }
}

}  // namespace
}  // namespace quenzo
