#pragma once

namespace quenzo {

// Switches that are read, but that nothing in this build turns on.
struct DormantSwitches {
  static inline bool smoothsLookOnLowEnd = false;   // Smoothed look on low-end devices.
  static inline bool isSpectating = false;          // Spectating: a death ends the run and the HUD outlives the player.
  static inline bool joystickKeepsValue = false;    // The joystick keeps its value when released.
  static inline bool MainMenuIgnoresInput = false;  // The main menu ignores input.
};

}  // namespace quenzo
