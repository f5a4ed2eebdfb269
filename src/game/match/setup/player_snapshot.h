#pragma once

#include "engine/base/math.h"

namespace quenzo {

// The local player as of the last frame, for putting him back after a lost connection. Health 0 means nothing stored.
struct PlayerSnapshot {
  static inline Vector3 localPlayerPosition;
  static inline Quaternion localPlayerRotation = Quaternion::identity;
  static inline float storedHealth = 0;
  static inline bool storedWaiting = false;
  static inline bool storedLeftToResults = false;
  // His armour.
  static float get_PlayerSnapshotValue() { return storedArmour; }
  static void set_PlayerSnapshotValue(float value) { storedArmour = value; }

 private:
  static inline float storedArmour = 0;
};

}  // namespace quenzo
