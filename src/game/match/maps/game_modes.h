// The numbers of the game modes and of the map lists. Rooms, the server and the preferences hold them.
#pragma once

namespace quenzo {

namespace GameMode {

inline constexpr int kFreeForAll = 0;
inline constexpr int kCoop = 1;
inline constexpr int kTeamFight = 2;
inline constexpr int kLastStanding = 3;
inline constexpr int kCaptureTheFlag = 4;
inline constexpr int kCapturePoints = 5;
inline constexpr int kDuel = 8;  // 6 and 7 are unused.

constexpr bool IsPlayable(int mode) {
  return (mode >= kFreeForAll && mode <= kCapturePoints) || mode == kDuel;
}

}  // namespace GameMode

// Categories 1 to 5 are the modes of the same number.
namespace MapCategory {

inline constexpr int kFreeForAll = 0;
inline constexpr int kPeaceful = 6;
inline constexpr int kDuel = 7;

}  // namespace MapCategory

}  // namespace quenzo
