/*
 * Works the game options window by taps, drags and key presses, and checks the outcome both in the
 * game's values and in the window's own text. The first step leaves the low frame rate, quieter
 * music, a wider view and the jump on J, which the second expects to find, so it must run after
 * the first on the same stored options. Both open the window the same way and close it with Back,
 * one layer at a time.
 */
#include "support/settings_steps.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_listener.h"
#include "engine/device/application.h"
#include "game/core/definitions/player_options.h"
#include "game/match/touch/key_bindings.h"
#include "game/storage/prefs/desktop_options.h"
#include "support/layout.h"

namespace quenzo {
namespace {

// Drags a slider's thumb from its middle by this many pixels.
void Slide(Game& game, std::string_view slider, float pixels) {
  // No point means that the slider cannot be reached, and the throw ends the step before the empty
  // value is used.
  const std::optional<Vector2> middle = game.TapPoint(slider);
  if (!middle) throw std::runtime_error(fmt::format("{} cannot be reached", slider));
  game.Drag(*middle, *middle + Vector2(pixels, 0));
  game.Wait(0.2f);
}

void OpenTheOptions(Game& game) {
  game.Tap("Settings");
  game.Tap("Game options");
  game.WaitToSee("Field of view", 5);
  game.Wait(0.3f);
}

}  // namespace

void ChangeTheSettings(Game& game) {
  OpenTheOptions(game);
  game.Screenshot("settings_1_options");
  // Read before the drag, as the check compares with the value found here and not with a default.
  const float lookSpeed = PlayerOptions::get_LookSensitivity();
  Slide(game, "LookSpeed/Slider", 60);
  EXPECT_GT(PlayerOptions::get_LookSensitivity(), lookSpeed) << "the look speed follows its slider at once";
  Slide(game, "FieldOfView/Slider", 70);
  EXPECT_GT(DesktopOptions::FieldOfView(), DesktopOptions::kDefaultFieldOfView);
  Slide(game, "MusicVolume/Slider", -60);
  EXPECT_LT(AudioListener::musicVolume, 1) << "the music is quieter at once";
  // The music's slider must leave the effects' volume alone.
  EXPECT_EQ(AudioListener::effectsVolume, 1);
  EXPECT_EQ(Application::targetFrameRate(), 60) << "a desktop runs at the high frame rate until the low one is chosen";
  game.Tap("LowFrameRate/Switch");
  game.Wait(0.2f);
  EXPECT_EQ(Application::targetFrameRate(), 30);
  game.Tap("InvertLook/Switch");
  game.Screenshot("settings_2_changed");

  game.Tap("Keys");
  game.WaitToSee("Walk forward", 5);
  EXPECT_EQ(game.TextOf("jump/Key"), "Space");
  EXPECT_EQ(game.TextOf("fire/Key"), "Left button");
  game.Tap("jump/Key");
  // J is pressed after the prompt appears, when the window is waiting for the jump's key.
  game.WaitToSee("Press the key for Jump, or Escape to keep Space", 5);
  game.Screenshot("settings_3_press_a_key");
  game.Press(KeyCode::J);
  game.WaitUntil("the new key", [&] { return game.TextOf("jump/Key") == "J"; }, 5);
  // A key that another action has changes places with it.
  game.Tap("reload/Key");
  game.Press(KeyCode::W);
  game.WaitUntil("the swap", [&] { return game.TextOf("reload/Key") == "W"; }, 5);
  EXPECT_EQ(game.TextOf("forward/Key"), "R");
  game.Tap("Back to the defaults");
  game.Wait(0.2f);
  EXPECT_EQ(game.TextOf("reload/Key"), "R");
  EXPECT_EQ(game.TextOf("forward/Key"), "W");
  EXPECT_EQ(game.TextOf("jump/Key"), "Space");
  // The defaults undid J as well, so it is set again for the check after the restart.
  game.Tap("jump/Key");
  game.Press(KeyCode::J);
  game.WaitUntil("the new key", [&] { return game.TextOf("jump/Key") == "J"; }, 5);
  // Escape while a key is awaited keeps the old one and leaves the window open.
  game.Tap("fire/Key");
  game.WaitToSee("Press the key for Fire", 5);
  // This Back ends the wait for a key; the next one closes the window.
  game.Back();
  game.Wait(0.2f);
  EXPECT_EQ(game.TextOf("fire/Key"), "Left button");
  EXPECT_TRUE(game.Sees("Walk forward"));
  game.Screenshot("settings_4_keys");
  // An empty answer means that the row, the hint and the defaults button do not overlap.
  for (const char* row : {"weapon1", "scoreTable"}) {
    EXPECT_TRUE(Overlapping(game, {fmt::format("Keys/{}", row), "KeysHint", "Defaults"}).empty()) << row;
  }
  game.Back();
  game.WaitUntil("the options to close", [&] { return !game.Sees("Walk forward"); }, 5);
  EXPECT_TRUE(game.CanTap("Game options")) << "Escape closes the options, back to the settings";
  game.Back();
  game.WaitUntil("the settings to close", [&] { return !game.CanTap("Game options"); }, 5);
}

void CheckTheSettingsKept(Game& game) {
  // These three are read before the window opens, so the choices must already be in force without
  // it.
  EXPECT_EQ(Application::targetFrameRate(), 30) << "the low frame rate survives a restart";
  EXPECT_LT(AudioListener::musicVolume, 1);
  EXPECT_EQ(KeyBindings::Of(KeyBindings::Action::Jump), KeyCode::J);
  OpenTheOptions(game);
  EXPECT_GT(DesktopOptions::FieldOfView(), DesktopOptions::kDefaultFieldOfView);
  // The drags are measured in pixels, so the texts are checked for having left these values, not
  // for an exact new one.
  EXPECT_NE(game.TextOf("FieldOfView/Value"), "60°");
  EXPECT_NE(game.TextOf("MusicVolume/Value"), "100%");
  game.Tap("Keys");
  game.WaitToSee("Walk forward", 5);
  EXPECT_EQ(game.TextOf("jump/Key"), "J");
  game.Screenshot("settings_5_after_restart");
  game.Back();
  game.WaitUntil("the options to close", [&] { return game.CanTap("Game options"); }, 5);
  game.Back();
  game.WaitUntil("the settings to close", [&] { return !game.CanTap("Game options"); }, 5);
}

}  // namespace quenzo
