#pragma once

#include <string>

namespace quenzo {

// The campaign box and level being played, and the level's two conditions for extra stars.
class CampaignLevelState {
 public:
  // Sets both star conditions again, as a level starts.
  static void Reset() { ResetStarConditions(); }
  static void ResetStarConditions();
  // The number of `currentLevelName` in the enemy tables (1 to 21), or 0 for a scene that is no campaign level.
  static int GetLevelNumber();

  static inline std::string currentBoxName;    // The campaign box of that level; the level panel shows it.
  static inline std::string currentLevelName;  // Its scene; empty in the arena.
  static inline float levelStartTime = 0;      // Game time at which the level's player started.
  static inline bool noDamageStar = true;      // No damage has reached health.
  static inline bool inTimeStar = true;        // Within the level's time.
  static inline float levelSeconds = 0;        // How long the player took to win the level, as it was won.
};

}  // namespace quenzo
