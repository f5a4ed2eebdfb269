#pragma once

namespace quenzo {

// Where the match's controls stand. Start-up loads them from the preferences.
struct ControlOptions {
  static inline bool controlsOnRight = true;
  static inline bool optionalButtonEnabled = false;
};

}  // namespace quenzo
