// A newcomer's first half hour, as a player sees it: from an empty profile with nothing prepared, only what the screen
// shows is tapped, each screen reached is looked at (saved and its layout checked), and every menu screen is opened
// and left by the back key.
//
// The journey is a list of steps, each a function of the game. A step names itself in a failure, and ends with a look
// at the screen it leaves the player on. To add one, write `void Name(Game& game)` below, playing only as a player
// does (Tap, TapAt on the open view, keys, the captured mouse; Find and the game's statics only to read where things
// are), and add `{"what the player does", Name}` to kFirstHalfHour where it falls in the player's half hour.

#include <fmt/ranges.h>

#include "engine/scene/scene_manager.h"
#include "game/menus/main/main_menu_controller.h"
#include "game/online/profile/profile_window.h"
#include "support/journey.h"
#include "support/moves.h"
#include "support/settings_steps.h"
#include "support/training_lessons.h"

namespace quenzo {
namespace {

class FirstHalfHourJourney : public Journey {};

struct JourneyStep {
  std::string_view name;
  void (*play)(Game& game);
};

// Runs the step; a failure in it names the step, the scene and what the screen showed.
void RunStep(Game& game, const JourneyStep& step) {
  try {
    step.play(game);
    game.LookAtScreen(step.name);
  } catch (const std::exception& error) {
    throw std::runtime_error(
        fmt::format("{}: {}\nThe screen showed: {}", step.name, error.what(), fmt::join(game.ScreenTexts(), " | ")));
  }
}

void AwaitMenu(Game& game) {
  game.WaitForScene("MainMenu");
  game.WaitUntil("the menu", [] {
    return MainMenuController::instance && !MainMenuController::startupBusy &&
           !MainMenuController::instance->IsStartupCoverShown();
  });
  game.Wait(0.5f);
  game.WaitUntil("the menu's buttons", [&] { return game.CanTap("Online"); });
  game.LookAtScreen();
}

// ---- The training

// Every lesson as its hint asks, then the window that ends it.
void PlayTheTraining(Game& game) {
  game.WaitForScene("Training");
  PlayEveryLessonOfTheTraining(game);
  game.Wait(2.5f);
  game.LookAtScreen("training-complete");
  game.Tap("Continue");
  AwaitMenu(game);
}

// ---- The menu's screens

// Whether the nickname is asked now; it is answered with a name of the player's own.
void AnswerTheNicknameIfAsked(Game& game) {
  if (!game.Sees("Your name")) return;
  game.LookAtScreen("nickname");
  game.Tap("Change");
  game.Tap("Input");
  game.Type("Newcomer");
  game.Tap("Confirm");
  game.WaitUntil("the name window to close", [&] { return !game.Sees("Your name"); });
}

// Opens a screen of the menu by its button, looks at it, and leaves it by the back key for the menu.
// A screen that the back key does not leave fails the journey, which then leaves it by a button, as a player would.
void OpenAndLeaveByBack(Game& game, std::string_view button) {
  game.Tap(button);
  game.Wait(0.5f);
  game.WaitUntil("the screen to load", [] { return !SceneManager::IsLoading(); });
  game.Wait(1);
  game.LookAtScreen(button);
  try {
    game.LeaveByBack();
  } catch (const std::exception& error) {
    ADD_FAILURE() << "the screen of the menu's " << button << ": " << error.what();
    for (const std::string_view way : {"Back", "Close", "Screen/Close", "Window/Close"}) {
      if (game.Scene() == "MainMenu" || !game.CanTap(way)) continue;
      game.Tap(way);
      break;
    }
  }
  AwaitMenu(game);
}

// The menu's screens that a newcomer can open before any match, each left by the back key. The armoury and the eggs
// (which open the armoury) wait for the armoury's first visit, a step of its own.
void EveryMenuScreenLeftByBack(Game& game) {
  for (const std::string_view button :
       {"Dock/Quests", "Dock/Friends", "Dock/Clans", "Dock/Leaders", "Dock/Profile", "Dock/News", "Dock/Stats",
        "Dock/Settings", "Premium", "Campaign", "Online", "Lan"}) {
    OpenAndLeaveByBack(game, button);
  }
}

constexpr JourneyStep kFirstHalfHour[] = {
    {"the training", PlayTheTraining},
    {"the nickname, if it is asked", AnswerTheNicknameIfAsked},
    {"every menu screen opened and left by the back key", EveryMenuScreenLeftByBack},
    {"the settings changed", ChangeTheSettings},
};

TEST_F(FirstHalfHourJourney, ANewcomerPlaysAsAPlayerDoesAndSeesEveryScreenRight) {
  const TestProfile newcomer = FreshProfile();
  Play(newcomer, [](Game& game) {
    game.FailOnLayoutFaults(true);
    for (const JourneyStep& step : kFirstHalfHour) {
      RunStep(game, step);
    }
    // Later steps, each added as its mend lands (see the list's head):
    //   the armoury's first visit, a purchase with the starting coins, an equip, leaving by its button and by Escape;
    //   campaign 1-1 won by a scripted newcomer; the arena opened or its lock explained; a local-network match and an
    //   online match between two windows (a PlayTogether here).
  });
  Play(newcomer, [](Game& game) {
    game.FailOnLayoutFaults(true);
    RunStep(game, {"the menu after a restart", AwaitMenu});
    RunStep(game, {"the settings kept over the restart", CheckTheSettingsKept});
  });
}

}  // namespace
}  // namespace quenzo
