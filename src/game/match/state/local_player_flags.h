#pragma once

namespace quenzo {

// The state of the match's local player that several areas watch: a part of `MatchState`, made anew as each match's
// scene ends.
struct LocalPlayerFlags {
  bool localWaiting = false;
  bool localMatchOver = false;
  bool localPlayerZoomed = false;
  bool localFlying = false;           // Flying.
  bool localJumping = false;          // In the air after a jump.
  bool GadgetsAllowed = true;         // Gadgets may be used.
  bool holdsTemporaryWeapon = false;  // Holds a carried object in place of a weapon.
  bool watchingKiller = false;        // Fallen, and shown the killer and the killer's window.

  // The flags of the match being played.
  static LocalPlayerFlags& Current();
};

}  // namespace quenzo
