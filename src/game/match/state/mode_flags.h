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

  // The mode as one `GameMode` number: the one flag set, or free-for-all where none is. The menus set one flag at a
  // time, so there is never more than one. The match's code asks it of the class it works with (`MatchMode()` of the
  // player, the participant, the HUD and the results' table), so that it need not read the flags.
  int Mode() const;

  // The mode of the match set up or running.
  static ModeFlags& Current();
};

}  // namespace quenzo
