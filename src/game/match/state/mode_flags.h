#pragma once

namespace quenzo {

// The game mode of the match set up or running, a part of `MatchState`; none is set in free-for-all or offline.
struct ModeFlags {
  bool isCoop = false;            // Co-op.
  bool isTeamFight = false;       // Team fight.
  bool isLastStanding = false;    // Last player standing.
  bool isCaptureTheFlag = false;  // Capture the flag.
  bool isCapturePoints = false;   // Capture points.
  bool isDuel = false;            // Duel.

  // Back to free-for-all.
  void ClearModeFlags() { *this = ModeFlags(); }

  // The mode of the match set up or running.
  static ModeFlags& Current();
};

}  // namespace quenzo
