// Screens whose parts stood over one another on some shape of screen, played on each of the shapes where they did.

#include <fmt/format.h>

#include "game/match/maps/game_modes.h"
#include "game/menus/main/main_menu_controller.h"
#include "game/online/services/link_offer_poller.h"
#include "support/first_steps.h"
#include "support/journey.h"
#include "support/layout.h"
#include "support/matches.h"

namespace quenzo {
namespace {

using LayoutJourney = Journey;

struct Shape {
  int width;
  int height;
};

constexpr Shape kShapes[] = {{1280, 720}, {1920, 1080}, {1024, 768}, {800, 600}};

std::string NameOf(const Shape& shape) {
  return fmt::format("{}x{}", shape.width, shape.height);
}

void ExpectApart(Game& game, const std::vector<std::string>& paths, const Shape& shape) {
  const std::vector<std::string> overlaps = Overlapping(game, paths);
  EXPECT_TRUE(overlaps.empty()) << NameOf(shape) << ": " << fmt::format("{}", fmt::join(overlaps, ", "));
}

// On the local network, a team room's table keeps Play under its window, where it stands in every other room, on
// each shape of screen; both players see it so.
TEST_F(LayoutJourney, ALocalTeamRoomsTableKeepsPlayUnderItsWindow) {
  for (const Shape& shape : kShapes) {
    const auto look = [shape](Game& game, bool host) {
      host ? HostLanMatch(game, GameMode::kTeamFight) : JoinLanMatch(game, GameMode::kTeamFight);
      game.WaitUntil("the table's Play", [&] { return game.CanTap("Table/Play"); });
      game.Wait(1);
      game.LookAtScreen(fmt::format("team_table_{}", NameOf(shape)));
      ExpectApart(game, {"Table/Window", "Table/Play"}, shape);
      game.Cue(host ? "host seen" : "guest seen");
      game.AwaitCue(host ? "guest seen" : "host seen");
    };
    const auto profile = [shape] { return TrainedProfile().StartingIn("Blank").WithScreen(shape.width, shape.height); };
    PlayTogether({{profile(), [look](Game& game) { look(game, true); }},
                  {profile(), [look](Game& game) { look(game, false); }}});
  }
}

// The promoted link's button stands clear of the dock, the play buttons and the badge row on each shape of screen.
TEST_F(LayoutJourney, ThePromotedLinksButtonStandsClearOfTheDock) {
  for (const Shape& shape : kShapes) {
    Play(TrainedProfile().WithScreen(shape.width, shape.height), [shape](Game& game) {
      AwaitMenu(game);
      MainMenuController::instance->RefreshPromoLink(LinkOffer("https://example.org/promoted", 0, 31));
      game.WaitUntil("the link's button", [&] { return game.CanTap("PromoLink"); }, 5);
      game.Wait(1);
      game.LookAtScreen(fmt::format("promo_link_{}", NameOf(shape)));
      ExpectApart(game, {"PromoLink", "Dock", "Modes/Armoury", "Central/Badges", "Central/Eggs"}, shape);
    });
  }
}

}  // namespace
}  // namespace quenzo
