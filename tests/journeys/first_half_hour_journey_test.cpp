// A newcomer's first half hour, as a player sees it: from an empty profile with nothing prepared, only what the screen
// shows is tapped, and each screen reached is looked at (saved and its layout checked). He plays the training, goes
// through the armoury's first visit and gives his name, buys a rifle with the training's coins, opens every menu
// screen and leaves it by the back key, wins the campaign's first level, whose three stars bring the second level over
// its results, plays the arena that this level opens (or finds it shut and why), and changes the settings. A friend
// starts on a device of his own the same way. After a restart, which keeps the settings, the friend's window joins a
// game on the local network; then both games are started on a server that its owner runs, the shipped server program,
// for an online match by Quick Play, won and played to its end, which pays experience; and once that server has been
// started again on the data that it kept, the newcomer plays the arena once more.
//
// It is played in four tests, one after another, each from the profiles and the servers' data that the one before it
// saved: the newcomer's first sitting; the friend's first steps and the game on the local network; the online match on
// the owner's server; and the arena, back on that server. The journey is a list of steps, each a function of the game.
// A step names itself in a failure, and ends with a look at the screen it leaves the player on. To add one, write
// `void Name(Game& game)` below, playing only as a player does (Tap, TapTheView, keys, the captured mouse; Find and
// the game's statics only to read where things are), and add `{"what the player does", Name}` to a list where it falls
// in the player's half hour.

#include <fmt/ranges.h>

#include <span>

#include "engine/scene/scene_manager.h"
#include "game/items/inventory/item_manager.h"
#include "game/match/network/match_network_player.h"
#include "game/match/player/player_controller.h"
#include "game/match/player/player_vitals.h"
#include "game/match/results/match_table_screen.h"
#include "game/menus/pause/match_menu.h"
#include "game/online/profile/profile_window.h"
#include "game/progression/levels/player_experience.h"
#include "support/first_steps.h"
#include "support/journey.h"
#include "support/matches.h"
#include "support/moves.h"
#include "support/settings_steps.h"
#include "support/training_lessons.h"

namespace quenzo {
namespace {

class FirstHalfHourJourney : public Journey {};

constexpr char kNewcomersName[] = "Newcomer";
constexpr char kFriendsName[] = "Friend";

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

// ---- The training

// The back key pauses the training, and on its pause window plays on.
void PauseTheTrainingAndPlayOn(Game& game) {
  game.WaitToSee("Click the view, then move the mouse to look around");
  game.Back();
  game.WaitUntil("the pause window", [] { return MatchMenu::get_IsShown(); }, 5);
  game.Wait(0.5f);
  game.LookAtScreen("training-paused");
  game.LeaveByBack();
  game.WaitUntil("the training to go on", [] { return !MatchMenu::get_IsShown(); }, 5);
}

// Every lesson as its hint asks, then the window that ends it.
void PlayTheTraining(Game& game) {
  game.WaitForScene("Training");
  PauseTheTrainingAndPlayOn(game);
  PlayEveryLessonOfTheTraining(game);
  game.Wait(2.5f);
  game.LookAtScreen("training-complete");
  game.Tap("Continue");
  AwaitMenu(game);
}

// ---- The menu's screens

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
    // What the screen leaves behind, such as the pet that the back key hatched from a ready egg, goes the same way.
    for (int window = 0; window < 3; ++window) {
      game.Wait(3);
      if (game.Scene() == "MainMenu" && game.CanTap("Online")) break;
      game.LookAtScreen(fmt::format("{}-left-behind", button));
      game.LeaveByBack();
    }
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

// The menu's screens, each left by the back key: those that a newcomer can open before any match, then the armoury
// and the eggs, which open only after the armoury's first visit. Premium is offered only from the third level.
void EveryMenuScreenLeftByBack(Game& game) {
  const bool premiumOffered = PlayerExperience::Instance->get_CurrentLevel() > 2;
  EXPECT_EQ(game.CanTap("Premium"), premiumOffered) << "at level " << PlayerExperience::Instance->get_CurrentLevel();
  for (const std::string_view button :
       {"Dock/Quests", "Dock/Friends", "Dock/Clans", "Dock/Leaders", "Dock/Profile", "Dock/News", "Dock/Stats",
        "Dock/Settings", "Premium", "Balances/Shop", "More", "Campaign", "Online", "Lan", "Armoury", "Eggs"}) {
    if (button == "Premium" && !premiumOffered) continue;
    OpenAndLeaveByBack(game, button);
  }
}

// ---- The armoury

void TheNickname(Game& game) {
  AnswerTheNickname(game, kNewcomersName);
  EXPECT_EQ(ProfileWindow::GetNickname(), kNewcomersName);
}

// ---- The campaign and the arena

void TheFirstLevel(Game& game) {
  WinTheFirstLevelFromTheMenu(game);
}

constexpr float kLeavingHearts = 3;

// The arena's button either opens it, for a fight and a way out by the pause menu, or says on itself at which level
// it does.
void TheArena(Game& game) {
  const std::string caption = game.TextOf("Modes/Arena");
  constexpr std::string_view kLocked = "Opens at level ";
  if (const size_t at = caption.find(kLocked); at != std::string::npos) {
    const int level = std::stoi(caption.substr(at + kLocked.size()));
    EXPECT_GT(level, PlayerExperience::Instance->get_CurrentLevel()) << "the arena says it opens at a level passed";
    EXPECT_FALSE(game.CanTap("Arena")) << "the arena says it is shut, and opens";
    return;
  }
  game.Tap("Arena");
  game.WaitUntil("the arena", [&] { return game.Scene().starts_with("Arena") && PlayerController::Local(); });
  game.Wait(1);
  game.LookAtScreen("arena");
  // Low on hearts, he leaves while he still can, as a newcomer does when the arena is too much for him yet.
  FightUntil(
      game,
      [] {
        return PlayerController::Local()->get_IsDead() ||
               PlayerController::Local()->vitals->get_Health() <= kLeavingHearts;
      },
      20);
  LeaveTheMatch(game);
  AwaitMenu(game);
}

void TheArenaOpenAtTheNewLevel(Game& game) {
  if (!game.CanTap("Arena"))
    throw std::runtime_error(fmt::format("the arena reads \"{}\"", game.TextOf("Modes/Arena")));
  TheArena(game);
}

// ---- Two windows: a friend in a game on the local network, then online

constexpr char kLocalGame[] = "Kitchen";

// Each window tells the other the name that it plays under.
std::string SwapNames(Game& game, const std::string& me, const std::string& other) {
  game.Cue(me + " is", ProfileWindow::GetNickname());
  return game.AwaitCue(other + " is");
}

// The score table, shown while its key is held, lists the other player by his name.
void SeeOnTheTable(Game& game, const std::string& name) {
  game.Hold(KeyCode::Tab);
  game.WaitUntil("the score table", [] { return MatchTableScreen::IsPanelActive(); }, 5);
  game.WaitToSee(name, 5);
  game.LookAtScreen("the score table");
  game.Release(KeyCode::Tab);
  game.WaitUntil("the score table to close", [] { return !MatchTableScreen::IsPanelActive(); }, 5);
}

// With the other player in the room, nothing says that this one waits alone.
void ExpectCompany(Game& game) {
  game.Wait(0.5f);
  EXPECT_FALSE(game.Sees("Waiting for other players"));
  EXPECT_FALSE(game.Sees("Nobody else is here yet"));
}

void HostTheLocalGame(Game& game) {
  const std::string friendsName = SwapNames(game, "newcomer", "friend");
  EXPECT_EQ(friendsName, kFriendsName);
  HostALocalGame(game, kLocalGame);
  game.Cue("hosting");
  PlayAtTheTable(game);
  SeeOnTheTable(game, friendsName);
  game.AwaitCue("friend left");
  LeaveTheMatch(game);
  BackToTheMenu(game);
}

// The friend's window: it finds the newcomer's game, plays in it beside him, and leaves it first.
void JoinTheNewcomersGame(Game& game) {
  AwaitMenu(game);
  const std::string newcomersName = SwapNames(game, "friend", "newcomer");
  EXPECT_EQ(newcomersName, kNewcomersName);
  game.AwaitCue("hosting");
  JoinALocalGame(game, kLocalGame);
  PlayAtTheTable(game);
  SeeOnTheTable(game, newcomersName);
  LeaveTheMatch(game);
  game.Cue("friend left");
  BackToTheMenu(game);
}

// Quick Play with the friend, who comes to meet him without firing: the newcomer hunts him down twice, which pays, and
// the match runs to its end by its clock, whose table leads back to the menu with the experience that the win paid.
void NewcomerOnline(Game& game) {
  const int level = PlayerExperience::Instance->get_CurrentLevel();
  const int experience = PlayerExperience::Instance->get_Experience();
  game.Tap("Online");
  QuickPlayWith(game, "newcomer", "friend");
  PlayAtTheTable(game);
  ExpectCompany(game);
  const Ref<MatchNetworkPlayer> me = ItemManager::sharedManager->myNetworkPlayer;
  // A click on the open view takes the mouse.
  game.TapTheView();
  HuntUntil(game, [] { return PlayerController::Local()->tallies.get_KillCount() >= 2; }, 150);
  if (PlayerController::Local()->tallies.get_KillCount() < 2)
    throw std::runtime_error("the newcomer did not bring the friend down twice");
  game.LookAtScreen("the friend brought down twice");
  // The rest of the room's four minutes would pass on the machine's clock, which is the shipped server's: the match's
  // clock is set to run out in a few seconds, as the room's creator sets it when the match begins.
  EndTheMatchIn(game);
  game.WaitUntil("the end of the match", [&] { return me->matchEnded; }, 300);
  game.WaitToSee("Victory!", 10);
  LeaveTheEndedMatch(game, {kNewcomersName, kFriendsName}, true);
  BackToTheMenu(game);
  const bool paid = PlayerExperience::Instance->get_CurrentLevel() > level ||
                    PlayerExperience::Instance->get_Experience() > experience;
  EXPECT_TRUE(paid) << "a won first match paid no experience";
}

void FriendOnline(Game& game) {
  game.Tap("Online");
  QuickPlayWith(game, "friend", "newcomer");
  PlayAtTheTable(game);
  ExpectCompany(game);
  const Ref<MatchNetworkPlayer> me = ItemManager::sharedManager->myNetworkPlayer;
  // He comes to meet the newcomer, holding his fire, and gets back in at once when brought down.
  game.TapTheView();
  MeetUntil(game, [&] { return me->matchEnded; }, 300);
  game.WaitUntil("the end of the match", [&] { return me->matchEnded; }, 10);
  LeaveTheEndedMatch(game);
  BackToTheMenu(game);
}

// ---- The half hour

void RunSteps(Game& game, std::span<const JourneyStep> steps) {
  game.FailOnLayoutFaults(true);
  for (const JourneyStep& step : steps)
    RunStep(game, step);
}

constexpr JourneyStep kFirstHalfHour[] = {
    {"the training", PlayTheTraining},
    {"the armoury's first visit, left by its back arrow", GoThroughTheArmourysFirstVisit},
    {"the nickname", TheNickname},
    {"a rifle bought with the training's coins, carried, and the armoury left by its arrow", BuyAndCarryTheFirstRifle},
    {"every menu screen opened and left by the back key", EveryMenuScreenLeftByBack},
    {"the first level of the campaign won", TheFirstLevel},
    {"the arena, or what keeps it shut", TheArena},
    {"the settings changed", ChangeTheSettings},
};

// The friend starts as the newcomer did, on a device of his own.
void TheFriendsName(Game& game) {
  AnswerTheNickname(game, kFriendsName);
}

constexpr JourneyStep kTheFriendsFirstSteps[] = {
    {"the friend's training", PlayTheTraining},
    {"the friend's first visit of the armoury", GoThroughTheArmourysFirstVisit},
    {"the friend's nickname", TheFriendsName},
};

// After a restart, with a friend's window beside his.
constexpr JourneyStep kWithAFriend[] = {
    {"the menu after a restart", AwaitMenu},
    {"the settings kept over the restart", CheckTheSettingsKept},
    {"a game on the local network hosted for a friend", HostTheLocalGame},
};

constexpr JourneyStep kTheFriend[] = {
    {"the newcomer's game on the local network joined", JoinTheNewcomersGame},
};

// Both games started again, on a server that its owner runs.
constexpr JourneyStep kOnTheServer[] = {
    {"the menu, on the server", AwaitMenu},
    {"an online match with the friend by Quick Play, won and played to its end", NewcomerOnline},
};

// Started again on the same server, on the data that it kept.
constexpr JourneyStep kBackOnTheServer[] = {
    {"the menu, back on the server", AwaitMenu},
    {"the arena, open at the new level", TheArenaOpenAtTheNewLevel},
};

constexpr JourneyStep kTheFriendOnTheServer[] = {
    {"the friend's menu, on the server", AwaitMenu},
    {"an online match with the newcomer by Quick Play, to its end", FriendOnline},
};

// The four tests in their order, as cmake/journey_steps.cmake gives it to CTest.

TEST_F(FirstHalfHourJourney, TheNewcomerTrainsVisitsEveryScreenWinsTheFirstLevelAndChangesTheSettings) {
  const TestProfile newcomer = FreshProfile();
  Play(newcomer, [](Game& game) { RunSteps(game, kFirstHalfHour); });
  SaveForTheNextStep({newcomer});
}

TEST_F(FirstHalfHourJourney, AFriendStartsOnADeviceOfHisOwnAndJoinsTheNewcomersLocalGame) {
  const TestProfile newcomer =
      ResumeAfter("TheNewcomerTrainsVisitsEveryScreenWinsTheFirstLevelAndChangesTheSettings").at(0);
  const TestProfile friendsDevice = FreshProfile();
  Play(friendsDevice, [](Game& game) { RunSteps(game, kTheFriendsFirstSteps); });
  PlayTogether({{newcomer, [](Game& game) { RunSteps(game, kWithAFriend); }},
                {friendsDevice, [](Game& game) { RunSteps(game, kTheFriend); }}});
  SaveForTheNextStep({newcomer, friendsDevice});
}

TEST_F(FirstHalfHourJourney, BothPlayAnOnlineMatchToItsEndOnAServerThatItsOwnerRuns) {
  const std::vector<TestProfile> devices = ResumeAfter("AFriendStartsOnADeviceOfHisOwnAndJoinsTheNewcomersLocalGame");
  ServerProcess shipped;
  PlayTogetherOn(shipped, {{devices.at(0), [](Game& game) { RunSteps(game, kOnTheServer); }},
                           {devices.at(1), [](Game& game) { RunSteps(game, kTheFriendOnTheServer); }}});
  SaveForTheNextStep(devices, &shipped);
}

TEST_F(FirstHalfHourJourney, BackOnTheOwnersServerTheNewcomerFindsTheArenaOpenAtHisNewLevel) {
  constexpr char kOnline[] = "BothPlayAnOnlineMatchToItsEndOnAServerThatItsOwnerRuns";
  const TestProfile newcomer = ResumeAfter(kOnline).at(0);
  const ServerProcess shipped({}, ShippedServerDataOf(kOnline));
  PlayTogetherOn(shipped, {{newcomer, [](Game& game) { RunSteps(game, kBackOnTheServer); }}});
}

}  // namespace
}  // namespace quenzo
