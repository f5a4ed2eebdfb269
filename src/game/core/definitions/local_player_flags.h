#pragma once

namespace quenzo {

// The state of the match's local player that several areas watch.
struct LocalPlayerFlags {
  static inline bool localWaiting = false;
  static inline bool localMatchOver = false;
  static inline bool localPlayerZoomed = false;
  static inline bool localFlying = false;           // Flying.
  static inline bool localJumping = false;          // In the air after a jump.
  static inline bool GadgetsAllowed = true;         // Gadgets may be used.
  static inline bool holdsTemporaryWeapon = false;  // Holds a carried object in place of a weapon.
  static inline bool watchingKiller = false;        // Fallen, and shown the killer and the killer's window.
};

}  // namespace quenzo
