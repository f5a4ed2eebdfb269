// A drawn online match reached the way a player reaches it: from the main menu of a profile at level 4, Online, a
// map card, Play this map, Play at the table, then a minute of play. Its peak resident memory is the figure.
#include "benchmark.h"
#include "engine/scene/scene_manager.h"
#include "game/match/matchmaking/connect_guided_steps.h"
#include "game/match/matchmaking/connect_map_grid.h"
#include "game/match/matchmaking/connect_screen_controller.h"
#include "game/match/player/player_controller.h"
#include "game/menus/main/main_menu_controller.h"
#include "game/startup/startup_loader.h"
#include "playing.h"
#include "support/game.h"

namespace quenzo {
namespace {

constexpr int kFrames = 1800;

void AwaitMenu(Game& game) {
  game.WaitUntil("the menu", [] { return MainMenuController::instance && !MainMenuController::startupBusy; }, 120);
  game.WaitUntil("the menu's scene", [] { return !SceneManager::IsLoading(); }, 120);
}

void Measure(Game& game, const ServerAddress& server) {
  StartGame({.server = server, .draws = true, .level = 4});
  AwaitMenu(game);
  game.Tap("Online");
  game.WaitUntil("the mode choice", [] {
    const Ref<ConnectScreenController> screen = ConnectScreenController::instance;
    return screen && screen->maps->selectedMapCard && !screen->maps->layoutRunning &&
           !screen->guidedSteps->guidedStepsActive;
  });
  game.Tap("MARKET TOWN");
  game.Tap("Modes/PlayMap");
  game.Tap("Play", 120);
  game.WaitUntil("the body", [] { return static_cast<bool>(PlayerController::Local()); });
  const double entered = PeakResidentMegabytes();
  for (int frame = 0; frame < kFrames; ++frame) {
    game.Step();
  }
  fmt::print(stderr, "Peak resident memory: {:.0f} MB on entering play, {:.0f} MB after {} frames of it\n", entered,
             PeakResidentMegabytes(), kFrames);
  Benchmark::Report("menu_match_memory", PeakResidentMegabytes(), "MB");
}

void Run() {
  TestServer server;
  server.Start();
  Troupe troupe;
  troupe.Add([&] {
    Game game(server);
    Measure(game, server.address());
  });
  troupe.Run([&] { server.Pump(); });
}

const Benchmark kMenuMatch("menu_match", &Run);

}  // namespace
}  // namespace quenzo
