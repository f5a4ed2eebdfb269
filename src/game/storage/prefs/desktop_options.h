#pragma once

#include <optional>
#include <span>

namespace quenzo {

// The options that a desktop adds to those of the touch screen: the field of view, the music and sound volumes, and
// the window's size. Each is kept in the preferences as soon as it is set.
class DesktopOptions {
 public:
  static constexpr float kLeastFieldOfView = 50;
  static constexpr float kMostFieldOfView = 90;
  static constexpr float kDefaultFieldOfView = 60;

  struct WindowSize {
    int width = 0;
    int height = 0;
    bool operator==(const WindowSize&) const = default;
  };

  // Degrees from the top of the view to its bottom, when not zoomed.
  static float FieldOfView();
  static void SetFieldOfView(float degrees);

  // From 0 to 1, under the music and sound switches.
  static float MusicVolume();
  static void SetMusicVolume(float level);
  static float SoundVolume();
  static void SetSoundVolume(float level);
  // Hands the stored volumes to the listener.
  static void ApplyVolumes();

  // The sizes that the settings offer, smallest first.
  static std::span<const WindowSize> WindowSizes();
  // The size chosen in the settings; none before the player chooses one.
  static std::optional<WindowSize> StoredWindowSize();
  static bool StoredFullScreen();
  // What the window is: full screen by the choice kept here, by the command line or by its own key. Without a window
  // shown, the choice kept.
  static bool IsFullScreen();
  // Keep the choice and apply it to the window at once.
  static void SetWindowSize(WindowSize size);
  static void SetFullScreen(bool fullScreen);
};

}  // namespace quenzo
