#pragma once

#include <array>

namespace quenzo {

// Where the touch controls stand until the player moves them, in interface units from the bottom corner of their side.
struct HudLayout {
  enum Control { kZoom, kReload, kJump, kFire, kJoystick, kGadget, kAim, kControlCount };
  struct Position {
    int x = 0;
    int y = 0;
  };

  std::array<Position, kControlCount> positions;
};

// The screen and the device the game runs on.
struct DeviceScreen {
  static float get_ScreenScaleFactor();  // Pixels to one interface unit.
  static float get_ScreenDiagonalInches();
  static float get_AspectRatio();
  static bool get_HasPressureTouch();
  static const HudLayout& get_DeviceHudLayout();
};

}  // namespace quenzo
