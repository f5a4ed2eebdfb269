// The main menu's settings hold the game's options: each change is made with the mouse and keys on what the window
// draws, takes effect at once and is there again after a restart.

#include "engine/device/player_prefs.h"
#include "engine/input/cursor.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/ui/controls/ui_button.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_widget.h"
#include "game/core/definitions/preference_keys.h"
#include "game/items/inventory/item_manager.h"
#include "game/match/player/player_controller.h"
#include "game/match/touch/key_bindings.h"
#include "game/menus/main/main_menu_controller.h"
#include "game/menus/pause/pause_toggle.h"
#include "game/menus/settings/option_toggle.h"
#include "game/progression/levels/experience_controller.h"
#include "game/progression/levels/experience_view.h"
#include "game/storage/prefs/desktop_options.h"
#include "support/first_steps.h"
#include "support/journey.h"
#include "support/layout.h"
#include "support/matches.h"
#include "support/settings_steps.h"

namespace quenzo {
namespace {

class SettingsJourney : public Journey {};

// How much of the level bar shows through what covers it; below 0 while it is hidden.
float LevelBarAlpha() {
  const Ref<ExperienceController> levels = ExperienceController::Instance;
  if (!levels || !levels->IsLevelBarShown()) return -1;
  return levels->view->barRoot->GetComponent<UIWidget>()->finalAlpha();
}

TEST_F(SettingsJourney, TheOptionsChangedInTheMenuTakeEffectAtOnceAndSurviveARestart) {
  const TestProfile profile = TrainedProfile();
  Play(profile, [](Game& game) {
    AwaitMenu(game);
    EXPECT_EQ(LevelBarAlpha(), 1) << "the level bar is lit over the menu";
    ChangeTheSettings(game);
    // The help names the keys as the player has bound them.
    game.Tap("Settings");
    game.Tap("Info", 5);
    game.WaitToSee("Keys: W A S D walk", 5);
    EXPECT_TRUE(game.Sees("Keys: W A S D walk, J jumps, R reloads")) << game.TextOf("HowPage/Keys/Label");
    EXPECT_FALSE(game.Sees("Space jumps"));
    game.LookAtScreen("the help with the new key");
    game.Back();
    game.WaitUntil("the help to close", [&] { return !game.Sees("J jumps"); }, 5);
  });
  Play(profile, [](Game& game) {
    AwaitMenu(game);
    CheckTheSettingsKept(game);
  });
}

// The window's size steps through the list with its "-" and "+"; each is greyed at its end of the list, where a tap
// would change nothing, and lit again once a step the other way leaves that end.
// The settings' two sign-in buttons stand side by side on one line, each caption on one line of its own button.
TEST_F(SettingsJourney, TheSignInButtonsStandInLineWithTheirCaptionsWhole) {
  Play(TrainedProfile(), [](Game& game) {
    AwaitMenu(game);
    game.Tap("Settings");
    game.WaitUntil(
        "the sign-in buttons", [&] { return game.CanTap("SocialSignIn") && game.CanTap("MicroblogSignIn"); }, 5);
    game.Wait(0.5f);
    game.Screenshot("settings_sign_in_buttons");
    for (const char* button : {"SocialSignIn", "MicroblogSignIn"}) {
      const Ref<UILabel> caption = game.Find(std::string(button) + "/Label")->GetComponent<UILabel>();
      EXPECT_EQ(caption->printedLineCount(), 1) << button << ": " << caption->text();
    }
    const Rect social = PixelsOf(game, "SocialSignIn");
    const Rect microblog = PixelsOf(game, "MicroblogSignIn");
    EXPECT_NEAR(social.y, microblog.y, 1) << "the two buttons' tops";
    EXPECT_NEAR(social.height, microblog.height, 1) << "the two buttons' heights";
  });
}

TEST_F(SettingsJourney, TheWindowSizesEndsAreGreyedWhereTheListGoesNoFurther) {
  Play(TrainedProfile().WithScreen(1600, 900), [](Game& game) {
    AwaitMenu(game);
    game.Tap("Settings");
    game.Tap("Game options");
    game.WaitToSee("Field of view", 5);
    const auto lit = [&](std::string_view button) {
      const Ref<GameObject> found = game.Find(button);
      if (!found) throw std::runtime_error(fmt::format("no {}", button));
      return found->GetComponent<UIButton>()->isEnabled();
    };
    const auto step = [&](std::string_view button, std::string_view size) {
      game.Tap(button);
      game.WaitUntil(size, [&] { return game.TextOf("WindowSize/Value") == size; }, 5);
      game.Wait(0.2f);
    };
    EXPECT_TRUE(lit("WindowSize/Smaller"));
    EXPECT_TRUE(lit("WindowSize/Larger"));
    step("WindowSize/Larger", "1920 × 1080");
    step("WindowSize/Larger", "2560 × 1440");
    EXPECT_FALSE(lit("WindowSize/Larger")) << "no size of the list is larger";
    EXPECT_TRUE(lit("WindowSize/Smaller"));
    game.LookAtScreen("the largest window");
    step("WindowSize/Smaller", "1920 × 1080");
    EXPECT_TRUE(lit("WindowSize/Larger"));
    for (const char* size : {"1600 × 900", "1280 × 720", "1024 × 576"})
      step("WindowSize/Smaller", size);
    EXPECT_FALSE(lit("WindowSize/Smaller")) << "no size of the list is smaller";
    EXPECT_TRUE(lit("WindowSize/Larger"));
    EXPECT_EQ(Screen::width(), 1024);
    game.LookAtScreen("the smallest window");
  });
}

// In a match the pause menu's settings lead to the same game options: what they change there takes effect in the
// match at once, and the match's settings show it when the player comes back to them.
TEST_F(SettingsJourney, TheGameOptionsOpenFromThePauseMenuOfAMatch) {
  Play(TrainedProfile().StartingIn("Blank"), [](Game& game) {
    game.FailOnLayoutFaults(true);
    BeginArena(game);
    game.WaitUntil("the HUD", [] { return static_cast<bool>(PlayerController::Local()); });
    game.Wait(1);
    game.TapTheView();
    ASSERT_TRUE(Cursor::IsCaptured());
    game.Back();
    game.WaitToSee("Paused");
    // The pause shows the level bar, which stands over every screen; the pause's shade dims it with the match.
    game.Wait(0.2f);
    EXPECT_GE(LevelBarAlpha(), 0) << "the pause shows the level bar";
    EXPECT_LE(LevelBarAlpha(), 0.3f) << "the level bar stays lit over the pause's shade";
    game.Tap("Buttons/Settings");
    game.Tap("Game options");
    game.WaitToSee("Field of view", 5);
    game.Wait(0.3f);
    EXPECT_LE(LevelBarAlpha(), 0.3f) << "the level bar stays lit over the game options";
    game.LookAtScreen("game options over the match");
    const Ref<Camera> view = PlayerController::Local()->playerCamera;
    const float before = view->fieldOfView;
    const std::optional<Vector2> thumb = game.TapPoint("FieldOfView/Slider");
    ASSERT_TRUE(thumb) << game.WhyNotTappable("FieldOfView/Slider");
    game.Drag(*thumb, *thumb + Vector2(70, 0));
    game.Wait(0.2f);
    EXPECT_GT(view->fieldOfView, before) << "the match's view kept its field of view";
    EXPECT_EQ(view->fieldOfView, DesktopOptions::FieldOfView());
    const bool inverted = PlayerPrefs::GetInt(PreferenceKeys::InvertLookPrefKey, 0) == 1;
    game.Tap("General/InvertLook/Switch");
    // The keys' tab shows a keyboard, where it showed the touch controls' hand.
    const Ref<GameObject> keysIcon = game.Find("KeysTab/Icon");
    ASSERT_TRUE(keysIcon);
    EXPECT_EQ(keysIcon->GetComponent<UISprite>()->spriteName(), "keyboard");
    game.Tap("Keys");
    game.WaitToSee("Walk forward", 5);
    game.Tap("Root/Window/Body/Keys/jump/Key");
    game.Press(KeyCode::J);
    game.WaitUntil("the new key", [&] { return game.TextOf("Root/Window/Body/Keys/jump/Key") == "J"; }, 5);
    game.LookAtScreen("keys over the match");
    // Escape steps back through the windows: the options, the match's settings, the pause.
    game.Back();
    game.WaitUntil("the match's settings", [&] { return game.CanTap("Move the controls"); }, 3);
    const Ref<GameObject> invert = game.Find("Body/InvertLook");
    ASSERT_TRUE(invert);
    EXPECT_EQ(invert->GetComponent<OptionToggle>()->get_Value(), !inverted) << "the match's settings show the old look";
    game.LookAtScreen("the match's settings again");
    game.LeaveByBack();
    game.WaitToSee("Paused");
    // The pause menu's list of keys names the new one, and every other way a match is played: the wheel and the
    // refill's key among them.
    EXPECT_EQ(game.TextOf("Window/Body/Keys/jump/Key"), "J");
    EXPECT_EQ(game.TextOf("Window/Body/Keys/refill/Key"), "B");
    EXPECT_EQ(game.TextOf("Window/Body/Keys/wheel/Key"), "Wheel");
    game.LookAtScreen("the keys of the pause menu");
    game.LeaveByBack();
    game.WaitUntil("the match again", [] { return !PauseToggle::instance->get_IsPaused(); });
    EXPECT_EQ(KeyBindings::Of(KeyBindings::Action::Jump), KeyCode::J);
    EXPECT_EQ(view->fieldOfView, DesktopOptions::FieldOfView());
  });
}

// The pause menu opens the main menu's own game options in one tap, the same window with every option, and the back
// key closes them for the pause.
TEST_F(SettingsJourney, ThePauseMenuOpensTheMenusGameOptionsInOneTap) {
  Play(TrainedProfile().StartingIn("Blank"), [](Game& game) {
    game.FailOnLayoutFaults(true);
    BeginArena(game);
    game.WaitUntil("the HUD", [] { return static_cast<bool>(PlayerController::Local()); });
    game.Wait(1);
    game.Back();
    game.WaitToSee("Paused");
    game.LookAtScreen("the pause menu");
    game.Tap("Buttons/GameOptions");
    game.WaitToSee("Field of view", 5);
    for (const char* option : {"Look speed", "Invert looking up", "Music volume", "Sound volume", "Full screen"})
      EXPECT_TRUE(game.Sees(option)) << option;
    game.LookAtScreen("the game options from the pause");
    game.LeaveByBack();
    game.WaitToSee("Paused", 3);
    EXPECT_FALSE(game.Sees("Field of view"));
  });
}

}  // namespace
}  // namespace quenzo
