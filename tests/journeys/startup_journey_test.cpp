#include <chrono>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/device/application.h"
#include "engine/device/system_info.h"
#include "engine/render/display.h"
#include "game/core/definitions/coins_key.h"
#include "game/core/diagnostics/device_log.h"
#include "game/core/flow/scene_loader.h"
#include "game/core/platform/platform_info.h"
#include "game/core/timing/time_source.h"
#include "game/match/player/player_controller.h"
#include "game/match/state/match_type.h"
#include "game/match/waves/campaign_level_state.h"
#include "game/menus/main/main_menu_controller.h"
#include "game/menus/main/menu_exits.h"
#include "game/menus/popups/popup_window.h"
#include "game/storage/storage.h"
#include "support/journey.h"

namespace quenzo {
namespace {

class StartupJourney : public Journey {};

TEST_F(StartupJourney, TheGameStartsWithTheServerUpDownOrAbsent) {
  const Script arrive = [](Game& game) { EXPECT_EQ(game.Scene(), "Blank"); };
  Play(FreshProfile().StartingIn("Blank"), arrive);
  Play(FreshProfile().StartingIn("Blank").Offline(), arrive);
  server.Stop();
  Play(FreshProfile().StartingIn("Blank"), arrive);
}

TEST_F(StartupJourney, AnAcknowledgedWriteSurvivesACrash) {
  const TestProfile profile = TrainedProfile().StartingIn("Blank").WithCoins(7);
  Play(profile, [](Game& game) {
    EXPECT_EQ(game.Coins(), 7);
    Storage::SetInt(CoinsCurrency::CoinsKey, 12);
    game.OnServer([](TestServer& server) { server.Stop(); });
    game.Kill();
  });
  EXPECT_THROW(server.backend(), InvalidOperation);
  Play(profile, [](Game& game) { EXPECT_EQ(game.Coins(), 12); });
}

// The start-up cover is one still picture, drawn again a few times a second at most, but what comes over it, such as
// a notice, is drawn in every frame; the menu is drawn in the frame that takes the cover away.
TEST_F(StartupJourney, TheStartupCoverIsDrawnAsAStillPictureAndTheMenuAsItGoes) {
  Play(TrainedProfile().Drawn(), [](Game& game) {
    const auto covered = [] {
      return MainMenuController::instance && MainMenuController::instance->IsStartupCoverShown();
    };
    game.WaitUntil("the start-up cover", covered);
    const auto started = std::chrono::steady_clock::now();
    int drawn = 0;
    for (int frame = 0; frame < 10 && covered(); ++frame) {
      game.Step();
      if (Display::drawsThisFrame()) ++drawn;
    }
    ASSERT_TRUE(covered()) << "the cover stands for a second of the game's clock";
    // A picture for each quarter second at most, and the one that was due when the cover came.
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    EXPECT_LE(drawn, 2 + static_cast<int>(seconds / 0.25)) << "in " << seconds << " s";

    PopupWindow::ShowPlainNotice("Over the cover");
    int noticeFrames = 0;
    int noticeDrawn = 0;
    while (covered()) {
      game.Step();
      if (!PopupWindow::IsNoticeShown() || !covered()) continue;
      ++noticeFrames;
      if (Display::drawsThisFrame()) ++noticeDrawn;
    }
    EXPECT_GT(noticeFrames, 5);
    EXPECT_EQ(noticeDrawn, noticeFrames) << "the notice over the cover";
    EXPECT_TRUE(Display::drawsThisFrame()) << "the frame that took the cover away";
    game.LookAtScreen("the menu");
  });
}

// Start-up tells all it does; from the main menu on only errors are printed, unless logging is forced.
TEST_F(StartupJourney, TheConsoleQuietensAtTheMainMenu) {
  Play(TrainedProfile(), [](Game& game) {
    game.WaitForScene("MainMenu");
    game.Wait(1);
    const auto printed = [](std::string_view probe) {
      testing::internal::CaptureStderr();
      Log::Info("{}", probe);
      return testing::internal::GetCapturedStderr().find(probe) != std::string::npos;
    };
    EXPECT_FALSE(printed("a line of the menu"));
    DeviceLog::EnableForced();
    EXPECT_TRUE(printed("a line the server asked for"));
  });
}

// Time in the menus counts towards today's play time, before anything has asked for it.
TEST_F(StartupJourney, TodaysPlayTimeCountsFromTheStart) {
  Play(TrainedProfile().StartingIn("Blank"), [](Game& game) {
    game.Wait(20);
    EXPECT_GE(TimeSource::get_Instance()->get_CurrentPlayTime().TotalSeconds(), 19.0);
  });
}

// A weak device lets the menu go before a heavy step, runs the step that needs no menu, and comes back to the menu.
TEST_F(StartupJourney, AWeakDeviceRunsAHeavyStepWithoutTheMenu) {
  Play(TrainedProfile(), [](Game& game) {
    game.WaitForScene("MainMenu");
    std::vector<std::string> ranIn;
    const auto note = [&ranIn](std::string_view who) {
      return [&ranIn, who] { ranIn.push_back(fmt::format("{} in {}", who, SceneLoader::get_ActiveSceneName())); };
    };
    const RuntimePlatform platform = Application::platform();
    const int generation = Device::generation();
    Application::set_platform(static_cast<RuntimePlatform>(PlatformInfo::kIos));
    Device::set_generation(7);
    MenuExits::LoadSceneThroughLoader(note("menu step"), note("detached step"));
    Application::set_platform(platform);
    Device::set_generation(generation);
    EXPECT_TRUE(ranIn.empty()) << "the step ran while the menu was still there";
    game.WaitUntil("the loader's step", [&ranIn] { return !ranIn.empty(); });
    game.WaitForScene("MainMenu");
    game.Wait(1);
    EXPECT_EQ(ranIn, std::vector<std::string>{"detached step in Loader"});

    // Any other device runs the menu's own step at once.
    MenuExits::LoadSceneThroughLoader(note("menu step"), note("detached step"));
    EXPECT_EQ(ranIn.back(), "menu step in MainMenu");
  });
}

// A level or an arena asked for by name at the start, offline, opens as the menus open it: a solo match of its own,
// with the player in it, not an online match that waits for its connection.
TEST_F(StartupJourney, ALevelOrAnArenaAskedForAtTheStartOpensAsASoloMatch) {
  struct Case {
    const char* scene;
    bool arena;
  };
  for (const Case c : {Case{"ArenaQuarry", true}, Case{"Docks", false}}) {
    Play(TrainedProfile().StartingIn(c.scene).Offline(), [c](Game& game) {
      game.WaitForScene(c.scene, 60);
      game.WaitUntil("the player", [] { return static_cast<bool>(PlayerController::Local()); }, 30);
      game.Wait(3);
      game.LookAtScreen(c.scene);
      EXPECT_FALSE(MatchType::Current().IsMultiplayer) << c.scene;
      EXPECT_EQ(MatchType::Current().InOfflineArena, c.arena) << c.scene;
      EXPECT_EQ(CampaignLevelState::currentLevelName, c.arena ? "" : c.scene);
      if (!c.arena) EXPECT_EQ(CampaignLevelState::currentBoxName, "Rustworks");
      EXPECT_FALSE(game.Sees("Connection lost")) << c.scene << " opened as an online match";
      EXPECT_FALSE(game.Sees("Reconnecting")) << c.scene << " opened as an online match";
    });
  }
}

}  // namespace
}  // namespace quenzo
