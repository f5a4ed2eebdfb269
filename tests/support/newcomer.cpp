#include "support/newcomer.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/input/input_feed.h"
#include "game/items/inventory/item_manager.h"
#include "game/match/enemies/wave_spawner.h"
#include "game/match/player/player_controller.h"
#include "game/match/setup/match_scene_initializer.h"
#include "game/progression/campaign/level_exit_gate.h"
#include "support/moves.h"

namespace quenzo {
namespace {

constexpr float kPlaySeconds = 300;
constexpr char kResults[] = "Results";

// One play of the level, from its first frame to its results: whether it was won.
bool PlayOnce(Game& game, std::string& outcome) {
  game.WaitUntil("the player",
                 [] { return ItemManager::sharedManager && ItemManager::sharedManager->myPlayerController; });
  game.Wait(1);
  // A click on the open view takes the mouse; key 1 brings out the weapon of the first kind.
  game.TapAt({900, 420});
  game.Press(KeyCode::Alpha1);
  const Ref<LevelExitGate> gate = FindObjectOfType<LevelExitGate>();
  if (!gate || !gate->get_Gate()) throw std::runtime_error("the level has no exit");
  const Ref<GameObject> exit = gate->get_Gate();
  FightUntil(game, [&] { return exit->activeInHierarchy() || LocalPlayer()->isDead; }, kPlaySeconds);
  if (!exit->activeInHierarchy()) {
    const Ref<WaveSpawner> spawner = WaveSpawner::Instance;
    outcome = fmt::format("{} after {} of {} kills, the boss {}", LocalPlayer()->isDead ? "fell" : "ran out of time",
                          spawner ? spawner->GetProtectedCounter() : 0, WaveSpawner::GetKillGoal(),
                          spawner && spawner->bossActive ? "up" : "not yet come");
    game.WaitForScene(kResults, 30);
    return false;
  }
  WalkTo(game, exit->transform()->position(), 1);
  game.WaitForScene(kResults);
  return true;
}

}  // namespace

int WinLevelAsANewcomer(Game& game, int tries) {
  const std::string level = game.Scene();
  std::string outcome;
  for (int play = 1; play <= tries; ++play) {
    if (PlayOnce(game, outcome)) {
      game.WaitToSee("Level complete!");
      return play;
    }
    game.WaitToSee("Defeated!");
    game.Screenshot(fmt::format("newcomer_{}_defeat_{}", level, play));
    if (play == tries) break;
    game.Tap("Retry");
    game.WaitForScene(level);
  }
  throw std::runtime_error(fmt::format("{} was not won in {} plays: the last {}", level, tries, outcome));
}

}  // namespace quenzo
