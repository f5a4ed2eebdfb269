#pragma once

namespace quenzo {

// The game mode of the match chosen or running; none is set in free-for-all.
struct ModeFlags {
  static inline bool isCoop = false;            // Co-op.
  static inline bool isTeamFight = false;       // Team fight.
  static inline bool isLastStanding = false;    // Last player standing.
  static inline bool isCaptureTheFlag = false;  // Capture the flag.
  static inline bool isCapturePoints = false;   // Capture points.
  static inline bool isDuel = false;            // Duel.
  // Back to free-for-all.
  static void ClearModeFlags() {
    isCoop = isTeamFight = isLastStanding = isCaptureTheFlag = isCapturePoints = isDuel = false;
  }
};

}  // namespace quenzo
