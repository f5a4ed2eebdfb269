#pragma once

namespace quenzo {

enum class ScreenOrientation { Portrait = 1, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

struct SleepTimeout {
  static constexpr int NeverSleep = -1;
  static constexpr int SystemSetting = -2;
};

// The surface that the game draws on, in pixels. It may change size between any two frames.
class Screen {
 public:
  static int width();
  static int height();
  // That of a tablet with this many rows, so that sizes in inches keep their share of the screen.
  static float dpi();

  static bool fullScreen();
  static void set_fullScreen(bool fullScreen);
  static void SetResolution(int width, int height, bool fullScreen);
  // Whether a window of that size, with its frame, fits on the display that shows the game. Without a window,
  // any size fits.
  static bool FitsDisplay(int width, int height);

  static inline ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;
  static inline int sleepTimeout = SleepTimeout::SystemSetting;
};

}  // namespace quenzo
