// The armoury's fullest list, dragged up and down, drawn at 1280x720.
#include <fmt/format.h>

#include "benchmark.h"
#include "engine/render/display.h"
#include "engine/scene/scene_manager.h"
#include "game/items/inventory/item_manager.h"
#include "game/menus/armoury/armoury_categories.h"
#include "game/menus/armoury/armoury_choice.h"
#include "game/menus/armoury/armoury_visibility.h"
#include "game/menus/armoury/item_card_grid.h"
#include "game/menus/armoury/item_list_cell.h"
#include "game/menus/armoury/lobby_hub.h"
#include "game/menus/main/main_menu_controller.h"
#include "game/progression/levels/player_experience.h"
#include "playing.h"
#include "support/game.h"
#include "support/test_folders.h"

namespace quenzo {
namespace {

// A finger drags the list up a few times, to show what lies below, and then down again; each stroke takes half a
// second.
constexpr int kStrokes = 16;
// Strokes 0 to 3 go up, 4 to 7 down, 8 to 11 up and 12 to 15 down, so the sixteen make two round
// trips.
constexpr int kStrokesEachWay = 4;
constexpr float kStrokeSeconds = 0.5f;
// Half of this lies on each side of the point that Scroll picks: around a height of 250, a stroke
// runs between 100 and 400.
constexpr float kStrokePixels = 300;

// Only a strictly larger count replaces the best so far, so the first of equally full categories
// wins. The result is 0 if no ungrouped category holds an item.
int FullestCategory() {
  int fullest = 0;
  size_t most = 0;
  for (const int category : ArmouryCategories::AllCategories()) {
    if (ArmouryCategories::IsGroupedCategory(category)) continue;
    const size_t items = ArmouryChoice::ItemsOf(category).size();
    if (items > most) {
      most = items;
      fullest = category;
    }
  }
  return fullest;
}

void Scroll(Game& game, const ServerAddress& server) {
  StartGame({.server = server, .draws = true, .level = PlayerExperience::kMaxLevel});
  game.WaitUntil("the menu", [] { return MainMenuController::instance && !MainMenuController::startupBusy; }, 120);
  game.WaitUntil("the armoury", [] { return LobbyHub::Instance && ItemManager::sharedManager; });
  // As a player would, after closing what the menu shows first.
  game.Wait(5);
  // Several windows may come up one after another, so the button is looked for again a second
  // after each tap.
  while (game.CanTap("Close")) {
    game.Tap("Close");
    game.Wait(1);
  }
  ArmouryVisibility::SetLobbyShown(true);
  game.Wait(1);
  const int category = FullestCategory();
  const std::vector<HubSelection> items = ArmouryChoice::ItemsOf(category);
  LobbyHub::Instance->OpenCategory(category, items.front());
  game.Wait(1);
  const std::vector<Ref<ItemListCell>> cells = LobbyHub::Instance->get_CardGrid()->FilledCards();
  // Checked before the timing starts, so that an empty screen is not measured as a fast list.
  if (cells.empty()) throw std::runtime_error("the armoury shows no list");
  // The middle of the list's lower half, in pixels from the bottom left.
  const Vector2 list(640, 250);
  fmt::print(stderr, "The armoury: {}, {} items, {} cells\n", ArmouryCategories::CategoryName(category), items.size(),
             cells.size());

  // Start-up, the menu and the opening of the category are over by now, so their frames stay out
  // of the figures.
  FrameTimes::Start();
  for (int stroke = 0; stroke < kStrokes; ++stroke) {
    const Vector2 low = list - Vector2(0, kStrokePixels / 2);
    const Vector2 high = list + Vector2(0, kStrokePixels / 2);
    // Heights count from the bottom, so low to high moves the finger up. Stroke 5 gives 5 / 4 % 2
    // = 1 and goes down.
    stroke / kStrokesEachWay % 2 == 0 ? game.Drag(low, high, kStrokeSeconds) : game.Drag(high, low, kStrokeSeconds);
    if (stroke == 2) Display::SaveScreenshot(TestFolders::Screenshot("bench_armoury"));
  }
  FrameTimes::Stop();
  // The index is needed as well as the value, to look up the draw calls and triangles of that same
  // frame.
  const size_t median = MedianIndex(FrameTimes::frames());
  fmt::print(stderr,
             "The armoury's median frame: frame {}, {:.1f} ms, {:.1f} ms of it without drawing; {} draw calls, {} "
             "triangles\n",
             median, Median(FrameTimes::frames()), Median(FrameTimes::logic()),
             FrameTimes::drawing().at(median).drawCalls, FrameTimes::drawing().at(median).triangles);
  FrameTimes::PrintDrawSpread("the armoury's frames");
  // Frame times are in milliseconds, so a median of 20 gives 50 fps.
  Benchmark::Report("armoury_fps", 1000 / Median(FrameTimes::frames()), "fps");
}

void Run() {
  TestServer server;
  server.Start();
  Troupe troupe;
  troupe.Add([&] {
    Game game(server);
    Scroll(game, server.address());
  });
  troupe.Run([&] { server.Pump(); });
}

// Constructing this constant is what registers Run under its name.
const Benchmark kArmoury("armoury", &Run);

}  // namespace
}  // namespace quenzo
