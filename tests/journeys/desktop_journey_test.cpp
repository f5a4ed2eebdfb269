#include <string>

#include "engine/input/cursor.h"
#include "engine/input/key_code.h"
#include "engine/render/screen.h"
#include "game/match/hud/chat_window.h"
#include "game/match/network/match_network_player.h"
#include "game/match/player/network_player_link.h"
#include "game/match/player/player_controller.h"
#include "game/match/results/match_table_screen.h"
#include "game/match/touch/key_bindings.h"
#include "game/menus/armoury/armoury_visibility.h"
#include "game/menus/armoury/lobby_hub.h"
#include "game/menus/armoury/preview_rotation.h"
#include "game/menus/pause/pause_toggle.h"
#include "protocol/game_modes.h"
#include "support/journey.h"
#include "support/matches.h"

namespace quenzo {
namespace {

class DesktopJourney : public Journey {};

bool Paused() {
  return PauseToggle::instance && PauseToggle::instance->get_IsPaused();
}

// The mouse taken for looking, as a player on a desktop plays.
void TakeTheMouse(Game& game) {
  game.TapTheView();
  game.WaitUntil("the mouse to be taken", [] { return Cursor::IsCaptured(); }, 3);
}

// The chat that its key opened over the match: the line is typed at once, Enter sends it, and the mouse is still the
// game's, so that the player looks on without a click.
void ChatByKey(Game& game, KeyCode key, const std::string& line) {
  game.Press(key);
  game.WaitUntil("the chat", [] { return static_cast<bool>(ChatWindow::instance); }, 3);
  EXPECT_TRUE(Cursor::IsCaptured()) << "the chat freed the mouse";
  game.Wait(0.3f);
  game.Type(line);
  game.LookAtScreen("the chat by its key");
  game.Press(KeyCode::Return);
  game.WaitUntil("the chat to close", [] { return !ChatWindow::instance; }, 3);
  game.WaitToSee(line, 3);
  EXPECT_TRUE(Cursor::IsCaptured()) << "after the chat the view must be clicked again";
  EXPECT_FALSE(Paused());
}

}  // namespace

// The main menu shows its way out beside the back key's question, and asks the same question.
TEST_F(DesktopJourney, TheMainMenuShowsAWayToQuit) {
  Play(TrainedProfile(), [](Game& game) {
    game.WaitToSee("Online");
    game.Wait(1);
    game.LookAtScreen("the main menu");
    game.Tap("Quit");
    game.WaitToSee("Leave the game?", 3);
    game.LookAtScreen("the question");
    game.Back();
    game.WaitUntil("the question to go", [&] { return !game.Sees("Leave the game?"); }, 3);
    EXPECT_TRUE(game.CanTap("Online"));
  });
}

// Tab shows the score table while it is held, over a match that goes on with the mouse kept for looking; T and Enter
// open the chat with the mouse kept, and a key given to the chat in the options opens it in T's place.
TEST_F(DesktopJourney, TheTableWhileTabIsHeldAndTheChatByItsKey) {
  Play(TrainedProfile().StartingIn("Blank"), [](Game& game) {
    HostOnlineMatch(game, GameMode::kFreeForAll);
    EnterPlay(game);
    game.Wait(1);
    TakeTheMouse(game);
    const Vector3 start = PlayerController::Local()->myTransform->position();
    game.Hold(KeyCode::Tab);
    game.Wait(0.3f);
    EXPECT_TRUE(MatchTableScreen::IsPanelActive()) << "Tab held shows no table";
    EXPECT_TRUE(Cursor::IsCaptured()) << "the table freed the mouse";
    game.WaitToSee(PlayerController::Local()->networkLink->record->nickname, 3);
    EXPECT_FALSE(game.CanTap("Table/Window/Close")) << "the held table has a Close of its own";
    game.LookAtScreen("the table while Tab is held");
    // The match goes on under it: the player walks.
    game.Hold(KeyCode::W);
    game.Wait(0.8f);
    game.Release(KeyCode::W);
    EXPECT_GT(Vector3::Distance(PlayerController::Local()->myTransform->position(), start), 1)
        << "the player could not walk with the table up";
    game.Release(KeyCode::Tab);
    game.Wait(0.2f);
    EXPECT_FALSE(MatchTableScreen::IsPanelActive()) << "the table stayed after Tab was let go";
    EXPECT_TRUE(Cursor::IsCaptured());
    EXPECT_FALSE(Paused());

    ChatByKey(game, KeyCode::T, "hello from T");
    ChatByKey(game, KeyCode::Return, "and from Enter");
    // Escape closes the chat and nothing else: the mouse stays taken and the match is not paused.
    game.Press(KeyCode::T);
    game.WaitUntil("the chat", [] { return static_cast<bool>(ChatWindow::instance); }, 3);
    game.Back();
    game.WaitUntil("the chat to close", [] { return !ChatWindow::instance; }, 3);
    game.Wait(0.5f);
    EXPECT_TRUE(Cursor::IsCaptured());
    EXPECT_FALSE(Paused()) << "Escape in the chat paused the match";

    // The chat's key is one of the options' keys: given Y, T types nothing and Y opens the chat.
    game.Back();
    game.WaitToSee("Paused");
    EXPECT_FALSE(Cursor::IsCaptured());
    game.Tap("Buttons/Settings");
    game.Tap("Game options");
    game.Tap("Keys");
    game.WaitToSee("Walk forward", 5);
    EXPECT_EQ(game.TextOf("Root/Window/Body/Keys/chat/Key"), "T");
    game.Tap("Root/Window/Body/Keys/chat/Key");
    game.Press(KeyCode::Y);
    game.WaitUntil("the new key", [&] { return game.TextOf("Root/Window/Body/Keys/chat/Key") == "Y"; }, 5);
    game.LookAtScreen("the chat's key");
    game.LeaveByBack();
    game.WaitUntil("the match's settings", [&] { return game.CanTap("Move the controls"); }, 3);
    game.LeaveByBack();
    game.WaitToSee("Paused");
    game.LeaveByBack();
    game.WaitUntil("the match again", [] { return !Paused(); }, 3);
    game.Wait(0.5f);
    TakeTheMouse(game);
    game.Press(KeyCode::T);
    game.Wait(0.5f);
    EXPECT_FALSE(ChatWindow::instance) << "T still opens the chat";
    ChatByKey(game, KeyCode::Y, "and from Y");
    EXPECT_EQ(KeyBindings::Of(KeyBindings::Action::Chat), KeyCode::Y);
  });
}

// The game options' sound row says that a game without a sound device plays silent. A window made larger there keeps
// the armoury's figure turning under a drag across the whole of its stage.
TEST_F(DesktopJourney, TheSoundRowSaysTheGameIsSilentAndTheFigureTurnsInALargerWindow) {
  Play(TrainedProfile(), [](Game& game) {
    game.WaitToSee("Online");
    game.Wait(1);
    game.Tap("Settings");
    game.Tap("Game options");
    game.WaitToSee("Field of view", 5);
    game.Wait(0.3f);
    EXPECT_TRUE(game.CanTap("General/NoSoundDevice") || game.Sees("No sound device was found: the game plays silent."))
        << "the game plays silent without a word";
    game.LookAtScreen("the sound row without a device");
    const int width = Screen::width();
    game.Tap("WindowSize/Larger");
    game.WaitUntil("a larger window", [&] { return Screen::width() > width; }, 5);
    game.LeaveByBack();
    game.LeaveByBack();
    game.WaitUntil("the menu", [&] { return game.CanTap("Armoury"); }, 5);
    game.Tap("Armoury");
    game.WaitUntil("the armoury", [] { return ArmouryVisibility::IsLobbyShown() && LobbyHub::Instance; }, 10);
    game.Wait(1);
    game.LookAtScreen("the armoury in a larger window");
    const auto yaw = [] {
      const float degrees = LobbyHub::Instance->get_PreviewTransform()->localEulerAngles().y;
      return degrees > 180 ? degrees - 360 : degrees;
    };
    const float before = yaw();
    // On the stage's right, where it stands in the larger window and stood beyond in the window the game began in.
    const Vector2 from(0.25f * static_cast<float>(Screen::width()), 0.5f * static_cast<float>(Screen::height()));
    game.Drag(from, from + Vector2(120, 0));
    game.Wait(0.2f);
    EXPECT_GT(std::abs(Mathf::DeltaAngle(before, yaw())), 5) << "the drag did not turn the figure";
    // The stage runs down to the screen's foot, and a drag along its foot, by the pedestal, turns the figure too.
    game.Wait(PreviewRotation::kIdleSeconds + 1.5f);
    const float rested = yaw();
    const Vector2 foot(from.x, 32);
    game.Drag(foot, foot + Vector2(120, 0));
    game.Wait(0.2f);
    EXPECT_GT(std::abs(Mathf::DeltaAngle(rested, yaw())), 5) << "a drag along the stage's foot did not turn the figure";
  });
}

}  // namespace quenzo
