#pragma once

#include <string>

namespace quenzo {

// What the match scene does once the player has left the room.
enum class RejoinIntent { None = 0, SameRoom = 1, NextLastStanding = 2, ChosenMap = 3, NextDuel = 4 };

// What kind of match is chosen or running, and the state of its local player that several areas watch.
struct MatchFlags {
  // The kind of match.
  static inline bool IsMultiplayer = false;
  static inline bool IsInternetMatch = true;  // False: the local network. Read only with IsMultiplayer.
  static inline bool InOfflineArena = false;  // The offline arena.
  static inline bool OnPeacefulMap = false;   // The peaceful maps, where nobody takes damage.

  // The game mode; none is set in free-for-all.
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

  // Getting there and back.
  static inline RejoinIntent MatchKind = RejoinIntent::None;
  static inline std::string LanHostAddress;     // The address of the local-network host to join.
  static inline bool usesFilteredLobby = true;  // Rooms are matched through the filtered lobby.
  static inline bool returnToMainMenu = false;
  static inline bool returnToClans = false;

  // Offline play.
  static inline int SoloMapPosition = -1;     // The arena's place in SoloMapSequence, modulo its size.
  static inline int EnemyStrengthChoice = 2;  // Campaign difficulty, 0 to 2.
  // What campaign enemies multiply their strength by, at the chosen difficulty.
  static float get_EnemyStrengthFactor();

  // The local player.
  static inline bool localWaiting = false;
  static inline bool localMatchOver = false;
  static inline bool localPlayerZoomed = false;
  static inline bool localFlying = false;           // Flying.
  static inline bool localJumping = false;          // In the air after a jump.
  static inline bool GadgetsAllowed = true;         // Gadgets may be used.
  static inline bool holdsTemporaryWeapon = false;  // Holds a carried object in place of a weapon.
  static inline bool watchingKiller = false;        // Fallen, and shown the killer and the killer's window.

  // Switches that are read, but that nothing in this build turns on.
  static inline bool smoothsLookOnLowEnd = false;   // Smoothed look on low-end devices.
  static inline bool isSpectating = false;          // Spectating: a death ends the run and the HUD outlives the player.
  static inline bool joystickKeepsValue = false;    // The joystick keeps its value when released.
  static inline bool MainMenuIgnoresInput = false;  // The main menu ignores input.
};

}  // namespace quenzo
