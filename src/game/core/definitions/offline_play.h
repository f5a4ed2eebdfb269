#pragma once

namespace quenzo {

// The choices of offline play.
struct OfflinePlay {
  static inline int SoloMapPosition = -1;     // The arena's place in SoloMapSequence, modulo its size.
  static inline int EnemyStrengthChoice = 2;  // Campaign difficulty, 0 to 2.
  // What campaign enemies multiply their strength by, at the chosen difficulty.
  static float get_EnemyStrengthFactor();
};

}  // namespace quenzo
