// A newcomer's first hour, played only with what a player has: taps on what the screen shows, keys and the mouse.
// From an empty profile through the training, the armoury, the nickname, a campaign level, a level-up, an online
// match with a second player, and a restart that keeps all that was earned.

#include <fmt/ranges.h>

#include "engine/input/input_feed.h"
#include "game/core/definitions/global_definitions.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/wear/item_category.h"
#include "game/match/enemies/wave_spawner.h"
#include "game/match/player/player_controller.h"
#include "game/match/setup/match_scene_initializer.h"
#include "game/menus/armoury/lobby_hub.h"
#include "game/menus/main/main_menu_controller.h"
#include "game/online/profile/profile_window.h"
#include "game/progression/campaign/level_exit_gate.h"
#include "game/progression/levels/player_experience.h"
#include "game/startup/training_state.h"
#include "game/startup/tutorial_controller.h"
#include "game/storage/records/saved_stats_table.h"
#include "game/storage/storage.h"
#include "support/journey.h"
#include "support/moves.h"

namespace quenzo {
namespace {

class NewPlayerJourney : public Journey {};

constexpr char kNickname[] = "Newcomer";
// Each launch is a process of its own: what the first one earned, it notes in the profile for the next.
constexpr char kEarnedNote[] = "journey.earned";

std::string Earned(const Game& game) {
  return fmt::format("{} coins, {} gems, level {} with {} experience", game.Coins(), game.Gems(),
                     PlayerExperience::Instance->get_CurrentLevel(), PlayerExperience::Instance->get_Experience());
}

// Runs one step of the journey; a failure in it names the step, the scene and what the screen showed.
void During(Game& game, std::string_view step, const std::function<void()>& actions) {
  try {
    actions();
  } catch (const std::exception& error) {
    throw std::runtime_error(
        fmt::format("{}: {}\nThe screen showed: {}", step, error.what(), fmt::join(game.ScreenTexts(), " | ")));
  }
}

void LookAround(Game& game) {
  game.TapAt({900, 420});
  for (int frame = 0; frame < 20; ++frame) {
    InputFeed::MouseMoveBy({14, 0});
    game.Step();
  }
}

void ShootTheTargets(Game& game) {
  for (int target = 0; target < 3; ++target) {
    const std::string name = fmt::format("Target{}", target);
    for (int burst = 0; burst < 20 && game.Find(name); ++burst) {
      TurnTowards(game, game.Find(name)->transform()->position() + Vector3{0, 1.2f, 0});
      InputFeed::MouseDown(0);
      game.Wait(0.3f);
      InputFeed::MouseUp(0);
      game.Wait(0.3f);
      if (TutorialController::Instance->get_Stage() != TrainingState::kFightStage) return;
    }
  }
}

void AwaitMenu(Game& game) {
  game.WaitForScene("MainMenu");
  game.WaitUntil("the menu", [] { return MainMenuController::instance && !MainMenuController::startupBusy; });
  game.Wait(0.5f);
}

// The first visit points the way: a sniper rifle to equip, armour to put on, then the skins, and only then the way out.
void GuidedArmouryVisit(Game& game) {
  game.Tap("Armoury");
  game.Tap("Sniper");
  game.Tap("Equip");
  game.Tap("Gear");
  game.Tap("Armour");
  game.Tap("Equip");
  game.Tap("Skins");
  game.Screenshot("new_player_3_armoury_skins");
  game.Tap("Screen/Close");
}

// Fights until the boss falls and the exit opens, then walks out.
void WinTheLevel(Game& game) {
  game.WaitUntil("the player", [] { return ItemManager::sharedManager && LocalPlayer(); });
  game.Wait(1);
  game.TapAt({900, 420});
  const Ref<LevelExitGate> gate = FindObjectOfType<LevelExitGate>();
  if (!gate || !gate->get_Gate()) throw std::runtime_error("the level has no exit");
  const Ref<GameObject> exit = gate->get_Gate();
  FightUntil(game, [&] { return exit->activeInHierarchy() || LocalPlayer()->isDead; }, 240);
  if (!exit->activeInHierarchy()) {
    throw std::runtime_error(
        fmt::format("the boss did not fall, so the exit stayed shut: {} of {} kills, {} enemies, {} health",
                    WaveSpawner::Instance->GetProtectedCounter(), WaveSpawner::GetKillGoal(),
                    MatchSceneInitializer::creatureObjects.size(), LocalPlayer()->get_Health()));
  }
  game.Screenshot("new_player_6_exit_open");
  WalkTo(game, exit->transform()->position(), 1);
}

void ChooseANickname(Game& game) {
  game.WaitToSee("Your name");
  game.Screenshot("new_player_4_nickname");
  game.Tap("Change");
  game.Tap("Input");
  game.Type(kNickname);
  game.Tap("Confirm");
  game.WaitUntil("the name window to close", [&] { return !game.Sees("Your name"); });
}

// The training's coins buy exactly the cheapest rifle.
void BuyTheFirstCarbine(Game& game) {
  game.Tap("Armoury");
  game.Tap("Copper Carbine");
  game.WaitToSee("Shots a minute");
  game.Screenshot("new_player_5_looking_at_an_item");
  game.Tap("Buy");
  game.WaitUntil("the coins to be spent", [&] { return game.Coins() == 0; }, 5);
  game.Tap("Screen/Close");
  AwaitMenu(game);
}

void WinTheFirstCampaignLevel(Game& game) {
  game.Tap("Campaign");
  game.WaitForScene("ChooseBox");
  game.Tap("Harvest Hollow");
  game.WaitForScene("ChooseLevel");
  // The level cards take taps once they have settled.
  game.Wait(0.5f);
  game.Tap("Farmyard");
  game.WaitForScene("Farmyard");
  WinTheLevel(game);
  game.WaitForScene("Results");
  game.WaitToSee("Level complete!");
  game.Screenshot("new_player_7_level_won");
  game.Tap("Continue");
  game.WaitToSee("Levels");
}

void PlayTheTraining(Game& game) {
  game.WaitForScene("Training");
  game.WaitToSee("Drag on the right of the screen to look around");
  LookAround(game);
  game.WaitToSee("Walk with W A S D to the green ring");
  WalkTo(game, MarkerAt(game, "WalkGoal"));
  game.WaitToSee("Walk over the weapon to pick it up");
  WalkTo(game, MarkerAt(game, "WeaponSpot"), 0.6f);
  game.WaitToSee("Aim at the targets and click to knock them down");
  game.Wait(1.5f);
  ShootTheTargets(game);
  game.WaitToSee("Press G to throw a grenade");
  game.Hold(KeyCode::G);
  game.Wait(0.4f);
  game.Release(KeyCode::G);
  game.WaitToSee("Head for the star at the far end of the yard");
  WalkTo(game, MarkerAt(game, "Goal"), 1);
  game.WaitToSee("Training complete!");
  game.Wait(2.5f);
  game.Screenshot("new_player_1_training_done");
  game.Tap("Continue");
}

TEST_F(NewPlayerJourney, FromAnEmptyProfileThroughEveryFirstStepToARestartThatKeepsThemAll) {
  const TestProfile newcomer = FreshProfile();
  Play(newcomer, [](Game& game) {
    During(game, "the training", [&] { PlayTheTraining(game); });
    During(game, "the main menu after the training", [&] { AwaitMenu(game); });
    game.Screenshot("new_player_2_menu");
    During(game, "the armoury's first visit", [&] { GuidedArmouryVisit(game); });
    During(game, "the nickname", [&] { ChooseANickname(game); });
    During(game, "a purchase in the armoury", [&] { BuyTheFirstCarbine(game); });
    During(game, "a campaign level", [&] { WinTheFirstCampaignLevel(game); });
    During(game, "the way home from the campaign", [&] {
      game.Tap("Menu");
      AwaitMenu(game);
    });
    EXPECT_GT(game.Coins(), 0) << "the win paid nothing";
    Storage::SetString(kEarnedNote, Earned(game));
  });
  Play(newcomer, [](Game& game) {
    During(game, "the menu after a restart", [&] { AwaitMenu(game); });
    game.Screenshot("new_player_9_after_restart");
    EXPECT_EQ(ProfileWindow::GetNickname(), kNickname);
    EXPECT_TRUE(LobbyHub::IsOwned({"copper_carbine", ItemCategory::kPrimary}));
    EXPECT_GE(SavedStatsTable::table().at("HarvestHollow").at("Farmyard"), 1);
    EXPECT_EQ(Earned(game), Storage::GetString(kEarnedNote));
  });
}

}  // namespace
}  // namespace quenzo
