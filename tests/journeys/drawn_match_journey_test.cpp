// A match drawn frame by frame, as in a window, reached through the menus as a player reaches it.

#include <fstream>

#include "engine/render/display.h"
#include "game/match/matchmaking/connect_guided_steps.h"
#include "game/match/matchmaking/connect_map_grid.h"
#include "game/match/matchmaking/connect_screen_controller.h"
#include "game/match/player/player_controller.h"
#include "support/journey.h"

namespace quenzo {
namespace {

class DrawnMatchJourney : public Journey {};

double ResidentMegabytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.starts_with("VmRSS:")) return std::stod(line.substr(6)) / 1024;
  }
  return 0;
}

// Every frame drawn is finished and shown, so the renderer holds no frame's work after it: the menus, the map's
// loading and ten seconds of play add what the map needs and no more.
TEST_F(DrawnMatchJourney, AMatchReachedThroughTheMenusKeepsToTheMemoryItNeeds) {
  Play(TrainedProfile().WithLevel(4).Drawn(), [](Game& game) {
    const double atTheMenu = ResidentMegabytes();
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
    const double inPlay = ResidentMegabytes();
    game.Wait(10);
    const double after = ResidentMegabytes();
    game.Screenshot("drawn_match");
    fmt::print(stderr, "Resident: {:.0f} MB at the menu, {:.0f} MB in play, {:.0f} MB ten seconds later\n", atTheMenu,
               inPlay, after);
    // The sanitizers hold freed memory back, so resident memory tells nothing there; the match is still played.
    if (kSanitizerSlowdown != 1) return;
    EXPECT_LT(after - atTheMenu, 96) << "from the menu to ten seconds of play";
    EXPECT_LT(after - inPlay, 16) << "over ten seconds of play";
  });
}

// The match's loading has the renderer make the code for everything play draws: the first shots, with their flashes,
// tracers and marks, draw nothing that has not been drawn before.
TEST_F(DrawnMatchJourney, TheFirstShotsDrawNothingNewOnceTheMatchHasLoaded) {
  Play(TrainedProfile().WithLevel(4).Drawn(), [](Game& game) {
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
    game.TapTheView();
    game.MouseDown(0);
    int fresh = 0;
    int frames = 0;
    for (; frames < 180; ++frames) {
      game.Step();
      fresh += Display::statistics().newDrawStates;
    }
    game.MouseUp(0);
    game.Screenshot("drawn_match_first_shots");
    EXPECT_EQ(fresh, 0) << "draws with a mix of state not drawn before, in " << frames << " frames of shooting";
  });
}

}  // namespace
}  // namespace quenzo
