#include "game/items/inventory/item_manager.h"
#include "game/match/hud/match_hud.h"
#include "game/match/player/player_controller.h"
#include "support/journey.h"
#include "support/matches.h"

namespace quenzo {
namespace {

using HudJourney = Journey;

TEST_F(HudJourney, TheArenaShowsHealthAmmoAndScore) {
  for (const auto& [name, width, height] : {std::tuple("16x9", 1280, 720), std::tuple("4x3", 1024, 768)}) {
    Play(TrainedProfile().StartingIn("Blank").WithScreen(width, height), [name](Game& game) {
      BeginArena(game);
      game.WaitUntil("the HUD", [] { return MatchHud::Instance && MatchHud::Instance->player; });
      game.Wait(1);
      game.Screenshot(std::string("hud_arena_") + name);
    });
  }
}

}  // namespace
}  // namespace quenzo
